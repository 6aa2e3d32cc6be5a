#pragma once
// The player's three switches (vibration, sound effects, music), kept in the saved data and
// saved at once when set.
//
//   auto* s = go->AddComponent<AppSettings>(save, audioManager);   // vibration switch applied
//   s->SetAudioEnabled(false);     // saved; the audio manager mutes the sound-effects group
//
// The vibration switch goes to the scene's VibrationManager (create it before the settings).
// The audio manager, when set, is set up at first enable and after every audio or music change
// with (master on, sound effects, music). Without a save controller the switches read true and
// setting them logs an error and changes nothing.
#include "engine/scene/Handle.h"
#include "game/toolkit/UniqueInstance.h"

namespace VARN::Toolkit::Audio {
class AudioManager;
}

namespace horde {

class SavedDataController;

class AppSettings : public VARN::Toolkit::UniqueInstance<AppSettings> {
public:
    AppSettings() = default;
    AppSettings(engine::Handle<SavedDataController> save,
                engine::Handle<VARN::Toolkit::Audio::AudioManager> audio)
        : savedDataController(save), audioManager(audio) {}

    engine::Handle<SavedDataController> savedDataController;
    engine::Handle<VARN::Toolkit::Audio::AudioManager> audioManager;

    bool VibrationsEnabled() const;
    void SetVibrationsEnabled(bool enabled);
    bool AudioEnabled() const;
    void SetAudioEnabled(bool enabled);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);

    // Hands the saved switches to the vibration manager and the audio manager again (after a
    // data reset).
    void Apply();

    void OnEnable() override;

protected:
    void OnInstanceCreated() override;

private:
    void SetupAudio();
    bool firstEnableDone_ = false;
};

} // namespace horde

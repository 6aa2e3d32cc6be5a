#pragma once
// The player's settings: three switches (vibration, sound effects, music), kept in the saved
// data, and the shadow quality (off, low, high), a setting of the device kept in the
// preferences under "Horde.ShadowQuality"; each is saved at once when set.
//
//   auto* s = go->AddComponent<AppSettings>(save, audioManager);   // vibration switch applied
//   s->SetAudioEnabled(false);     // saved; the audio manager mutes the sound-effects group
//
// The vibration switch goes to the scene's VibrationManager (create it before the settings).
// The audio manager, when set, is set up at first enable and after every audio or music change
// with (master on, sound effects, music). The shadow quality goes to the scene's render
// settings (the window draws with it). Without a save controller the switches read true and
// setting them logs an error and changes nothing; without preferences the quality reads high
// and a new one lasts until the application closes.
#include "engine/render/RenderWorld.h"
#include "engine/scene/Handle.h"
#include "game/toolkit/UniqueInstance.h"

namespace VARN::Toolkit::Audio {
class AudioManager;
}

namespace engine {
class Preferences;
}

namespace horde {

class SavedDataController;

class AppSettings : public VARN::Toolkit::UniqueInstance<AppSettings> {
public:
    AppSettings() = default;
    AppSettings(engine::Handle<SavedDataController> save,
                engine::Handle<VARN::Toolkit::Audio::AudioManager> audio,
                engine::Preferences* prefs = nullptr)
        : savedDataController(save), audioManager(audio), preferences(prefs) {}

    engine::Handle<SavedDataController> savedDataController;
    engine::Handle<VARN::Toolkit::Audio::AudioManager> audioManager;
    engine::Preferences* preferences = nullptr; // must outlive the settings

    bool VibrationsEnabled() const;
    void SetVibrationsEnabled(bool enabled);
    bool AudioEnabled() const;
    void SetAudioEnabled(bool enabled);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);
    engine::render::ShadowQuality ShadowQuality() const;
    void SetShadowQuality(engine::render::ShadowQuality quality);

    // Hands the saved settings to the vibration manager, the audio manager and the render
    // settings again (after a data reset).
    void Apply();

    void OnEnable() override;

protected:
    void OnInstanceCreated() override;

private:
    void SetupAudio();
    bool firstEnableDone_ = false;
    engine::render::ShadowQuality unsavedShadows_ = engine::render::ShadowQuality::High;
};

} // namespace horde

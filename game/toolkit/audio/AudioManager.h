#pragma once
// The game's sound switches and music: two mixer groups (sound effects, music) switched on and
// off from the player's settings, and music played or cross-faded.
//
//   auto* am = go->AddComponent<VARN::Toolkit::Audio::AudioManager>();
//   am->listener = cameraListener;            // master switch; without one it does nothing
//   am->Setup(true, sfxOn, musicOn);           // master, then music, then sound effects
//   am->CrossFadeMusic(nextTrack, 2.0f);       // scaled game time
//
// A group is switched by setting its exposed volume parameter to 0 dB (on) or -100 dB (off).
// The mixer is the scene's (AudioSystem); the group parameters it lacks are created on first
// use as "SFX" and "Music" groups under the master, so a bare scene works too.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/Task.h"

#include <string>

namespace engine::audio {
class AudioListener;
class AudioMixer;
class AudioSource;
} // namespace engine::audio

namespace VARN::Toolkit::Audio {

class AudioManager : public engine::Component {
public:
    engine::Handle<engine::audio::AudioListener> listener;
    std::string sfxVolumeParamName = "SFXVolume";
    std::string musicVolumeParamName = "MusicVolume";
    engine::Handle<engine::audio::AudioSource> currentMusicSource;

    void Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled);
    void SetMasterEnabled(bool enabled);
    void SetSFXEnabled(bool enabled) { SetGroupEnabled(sfxVolumeParamName, enabled); }
    void SetMusicEnabled(bool enabled) { SetGroupEnabled(musicVolumeParamName, enabled); }
    void SetGroupEnabled(const std::string& paramName, bool enabled);

    void PlayMusic(engine::audio::AudioSource* source);
    // Plays `newSource` and makes it current at once; over `duration` game seconds the previous
    // music fades out (then stops) while the new one fades in.
    void CrossFadeMusic(engine::audio::AudioSource* newSource, float duration);
    void StopCurrentMusic();
    void StopCrossFade();
    bool CrossFading() const { return crossFade_ != engine::SequenceId{}; }

    engine::audio::AudioMixer& mixer();
    // The mixer groups the two parameters drive ("SFX" and "Music" unless authored otherwise).
    int SfxGroup();
    int MusicGroup();

    void Awake() override;

private:
    void EnsureParameter(const std::string& param, const char* group);
    engine::Task CrossFade(engine::Handle<engine::audio::AudioSource> previous,
                           engine::Handle<engine::audio::AudioSource> next, float duration);

    engine::SequenceId crossFade_{};
};

} // namespace VARN::Toolkit::Audio

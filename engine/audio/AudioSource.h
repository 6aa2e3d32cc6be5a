#pragma once
// A sound emitter on an object: a clip, volume, pitch, loop, 2D/3D blend and a mixer group.
//
//   auto* src = go->AddComponent<engine::audio::AudioSource>();
//   src->SetClip(clip); src->SetOutputGroup(mixer.FindGroup("SFX"));
//   src->Play();                        // restarts the main clip
//   src->PlayOneShot(otherClip, 0.5f);  // overlaps, does not interrupt the main clip
//   src->isPlaying();                   // main clip still sounding
//
// Sound runs on real time (bullet time does not slow it) at the source's pitch. Playing without
// a clip warns once and does nothing; NaN volume or pitch is ignored with a warning; volume is
// clamped to 0..1, pitch to 0.01..3. Disabling the source or its object stops it.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine::audio {

struct AudioSourceDef {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false; // play when enabled, if a clip is set by then
    bool mute = false;
    float spatialBlend = 0.0f;
};

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(const AudioSourceDef& def, AudioClipPtr clip = nullptr)
        : def_(def), clip_(std::move(clip)) {}

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    float volume() const { return def_.volume; }
    void SetVolume(float v);
    float pitch() const { return def_.pitch; }
    void SetPitch(float p);
    bool loop() const { return def_.loop; }
    void SetLoop(bool l) { def_.loop = l; }
    bool mute() const { return def_.mute; }
    void SetMute(bool m) { def_.mute = m; }
    float spatialBlend() const { return def_.spatialBlend; }
    void SetSpatialBlend(float b);
    bool playOnAwake() const { return def_.playOnAwake; }
    void SetPlayOnAwake(bool p) { def_.playOnAwake = p; }
    MixerGroupId outputGroup() const { return group_; }
    void SetOutputGroup(MixerGroupId g) { group_ = g; }

    void Play();
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Stops the main clip and the one-shots.
    void Stop();
    bool isPlaying() const;
    // Seconds into the main clip (0 when stopped).
    float time() const;

    // With playOnAwake and a clip, plays each time the source is enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSourceDef def_;
    AudioClipPtr clip_;
    MixerGroupId group_ = -1;
    VoiceId mainVoice_ = 0;
};

// The ears of the scene (on the camera). Disabling every listener silences all sound. Each
// frame it tells the audio system where it stands and looks.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

} // namespace engine::audio

#pragma once
// The scene's sound: the clip library, the mixer, the live voices and the backend they go to.
// Added on first use; headless it sends everything to a NullAudioBackend that records it.
//
//   auto& audio = engine::audio::AudioSystem::Of(scene);
//   audio.SetBackend(std::make_unique<MyDeviceBackend>());   // the window
//   audio.nullBackend()->StartCount("Shot");                  // tests
//
// Voices advance on real time in PostLateUpdate; finished ones stop. Gains follow the mixer and
// the listeners every frame; the enabled listener's pose goes to the backend when it moves.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneSystem.h"

#include <memory>
#include <vector>

namespace engine {
class Scene;
}

namespace engine::audio {

class AudioSource;

class AudioSystem : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene);
    static AudioSystem& Of(Scene& scene);

    AudioClipLibrary& clips() { return clips_; }
    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The recording backend, or null when another backend is in use.
    NullAudioBackend* nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

    // Starts a voice for `source`; returns its id (0 when nothing started).
    VoiceId StartVoice(AudioSource& source, const AudioClipPtr& clip, float volumeScale, bool oneShot);
    void StopVoice(VoiceId id);
    // Stops every voice of `source`.
    void StopSource(const AudioSource& source);
    bool IsVoicePlaying(VoiceId id) const;
    float VoiceTime(VoiceId id) const;
    size_t voiceCount() const { return voices_.size(); }

    // Listeners: while at least one was ever added and none is enabled, everything is silent.
    void ListenerEnabled(bool enabled);
    // Where the listener stands; the backend hears it at the end of the frame.
    void SetListenerPose(const ListenerInfo& pose) { listener_ = pose; }
    const ListenerInfo& listenerPose() const { return listener_; }
    // Hands every clip of the library to the backend to decode (SetBackend does it too).
    void PreloadClips();
    bool audible() const { return !listenerSeen_ || listeners_ > 0; }

    // Advances voices by `dt` real seconds (PostLateUpdate passes the unscaled delta).
    void Advance(float dt);
    void PostLateUpdate() override;

private:
    struct Voice {
        VoiceInfo info;
        Handle<AudioSource> source;
        float elapsed = 0.0f;
        float length = 1.0f;
        float volumeScale = 1.0f;
    };
    float Gain(const AudioSource& s, float volumeScale) const;
    void Fill(Voice& v, const AudioSource& s) const;

    Scene& scene_;
    AudioClipLibrary clips_;
    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    VoiceId nextVoice_ = 1;
    ListenerInfo listener_;
    ListenerInfo sentListener_;
    bool listenerSent_ = false;
    int listeners_ = 0;
    bool listenerSeen_ = false;
};

} // namespace engine::audio

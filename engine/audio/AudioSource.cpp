#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/log/WarnOnce.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

void AudioSource::SetVolume(float v) {
    // std::clamp would let NaN through, so it is refused first and the old volume stays.
    // Infinities simply clamp to the ends.
    if (std::isnan(v)) {
        WarnOnce("AudioSource", "NaN volume ignored");
        return;
    }
    def_.volume = std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float p) {
    if (!std::isfinite(p)) {
        WarnOnce("AudioSource", "NaN pitch ignored");
        return;
    }
    // The lower bound keeps the pitch above zero.
    def_.pitch = std::clamp(p, 0.01f, 3.0f);
}

void AudioSource::SetSpatialBlend(float b) {
    if (std::isnan(b)) {
        WarnOnce("AudioSource", "NaN spatial blend ignored");
        return;
    }
    def_.spatialBlend = std::clamp(b, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!clip_) {
        WarnOnce("AudioSource", gameObject().name() + ": Play without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        WarnOnce("AudioSource", gameObject().name() + ": Play on an inactive source");
        return;
    }
    auto& sys = AudioSystem::Of(scene());
    // Restarting replaces the main voice instead of layering a second copy. One-shots already
    // sounding aren't touched.
    if (mainVoice_) {
        sys.StopVoice(mainVoice_);
    }
    mainVoice_ = sys.StartVoice(*this, clip_, 1.0f, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        WarnOnce("AudioSource", gameObject().name() + ": PlayOneShot without a clip");
        return;
    }
    if (std::isnan(volumeScale)) {
        WarnOnce("AudioSource", "NaN one-shot volume ignored");
        return;
    }
    if (!isActiveAndEnabled()) {
        WarnOnce("AudioSource", gameObject().name() + ": PlayOneShot on an inactive source");
        return;
    }
    // The scale can only reduce loudness: 1.5 plays as 1. The id is dropped, so isPlaying and time
    // don't reflect one-shots.
    AudioSystem::Of(scene()).StartVoice(*this, clip, std::clamp(volumeScale, 0.0f, 1.0f), true);
}

void AudioSource::Stop() {
    // Stops by source rather than by voice id, because one-shot ids aren't kept here.
    AudioSystem::Of(scene()).StopSource(*this);
    mainVoice_ = 0;
}

bool AudioSource::isPlaying() const {
    // A stored id alone doesn't prove the clip is still sounding, so the system is asked.
    return mainVoice_ && AudioSystem::Of(scene()).IsVoicePlaying(mainVoice_);
}

float AudioSource::time() const {
    return mainVoice_ ? AudioSystem::Of(scene()).VoiceTime(mainVoice_) : 0.0f;
}

void AudioSource::OnEnable() {
    // Runs on each enable, not just the first, so re-enabling starts the clip again. Checking the
    // clip here avoids Play's warning for an empty source.
    if (def_.playOnAwake && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

// Enable and disable must stay paired, since the system is told only of the change and not which
// listener made it.
void AudioListener::OnEnable() {
    AudioSystem::Of(scene()).ListenerEnabled(true);
}
void AudioListener::OnDisable() {
    AudioSystem::Of(scene()).ListenerEnabled(false);
}

void AudioListener::LateUpdate() {
    const Transform& t = transform();
    AudioSystem::Of(scene()).SetListenerPose({t.position(), t.forward(), t.up()});
}

} // namespace engine::audio

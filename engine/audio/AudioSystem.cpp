#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

AudioSystem::AudioSystem(Scene& scene) : scene_(scene), backend_(std::make_unique<NullAudioBackend>()) {
    voices_.reserve(64);
}

AudioSystem& AudioSystem::Of(Scene& scene) {
    if (auto* s = scene.GetSystem<AudioSystem>()) {
        return *s;
    }
    return *scene.AddSystem<AudioSystem>(scene);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        backend = std::make_unique<NullAudioBackend>();
    }
    for (const Voice& v : voices_) {
        backend_->Stop(v.info.id);
    }
    backend_ = std::move(backend);
    listenerSent_ = false;
    PreloadClips();
    for (const Voice& v : voices_) {
        backend_->Start(v.info);
    }
}

void AudioSystem::PreloadClips() {
    backend_->Preload(clips_.clips());
}

// The factors multiply: volume 0.5, scale 0.5 and a mixer gain of 0.8 give 0.2. Mute or a lack of
// enabled listeners gives 0, but the voice keeps running and comes back at its later position.
float AudioSystem::Gain(const AudioSource& s, float volumeScale) const {
    if (s.mute() || !audible()) {
        return 0.0f;
    }
    return s.volume() * volumeScale * mixer_.EffectiveGain(s.outputGroup());
}

void AudioSystem::Fill(Voice& v, const AudioSource& s) const {
    v.info.volume = s.volume() * v.volumeScale;
    v.info.gain = Gain(s, v.volumeScale);
    v.info.pitch = s.pitch();
    v.info.spatialBlend = s.spatialBlend();
    v.info.position = s.transform().position();
}

VoiceId AudioSystem::StartVoice(AudioSource& source, const AudioClipPtr& clip, float volumeScale,
                                bool oneShot) {
    if (!clip) {
        return 0;
    }
    Voice v;
    v.info.id = nextVoice_++;
    v.info.clip = clip->name;
    v.info.asset = clip;
    v.info.loop = !oneShot && source.loop();
    v.info.oneShot = oneShot;
    v.info.sourceName = source.gameObject().name();
    v.source = source.handle<AudioSource>();
    v.length = clip->length;
    v.volumeScale = volumeScale;
    v.info.group = source.outputGroup() > 0 ? mixer_.GroupName(source.outputGroup()) : std::string();
    Fill(v, source);
    backend_->Start(v.info);
    voices_.push_back(std::move(v));
    return voices_.back().info.id;
}

void AudioSystem::StopVoice(VoiceId id) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].info.id == id) {
            backend_->Stop(id);
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void AudioSystem::StopSource(const AudioSource& source) {
    const Handle<AudioSource> h = source.handle<AudioSource>();
    // The index moves on only when nothing was erased, because erase shifts the next voice into
    // slot i.
    for (size_t i = 0; i < voices_.size();) {
        if (voices_[i].source == h) {
            backend_->Stop(voices_[i].info.id);
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool AudioSystem::IsVoicePlaying(VoiceId id) const {
    for (const Voice& v : voices_) {
        if (v.info.id == id) {
            return true;
        }
    }
    return false;
}

float AudioSystem::VoiceTime(VoiceId id) const {
    for (const Voice& v : voices_) {
        if (v.info.id == id) {
            return v.elapsed;
        }
    }
    return 0.0f;
}

void AudioSystem::ListenerEnabled(bool enabled) {
    // Stays set from the first call on, so a scene that never had a listener is audible while one
    // whose listeners are all disabled is silent.
    listenerSeen_ = true;
    listeners_ = std::max(0, listeners_ + (enabled ? 1 : -1));
}

void AudioSystem::Advance(float dt) {
    if (!(dt >= 0.0f) || !std::isfinite(dt)) {
        return;
    }
    if (!listenerSent_ || !(listener_ == sentListener_)) {
        backend_->SetListener(listener_);
        sentListener_ = listener_;
        listenerSent_ = true;
    }
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        AudioSource* s = v.source.Get();
        if (!s) {
            backend_->Stop(v.info.id);
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        v.elapsed += dt * s->pitch();
        if (v.elapsed >= v.length) {
            if (v.info.loop) {
                v.elapsed = std::fmod(v.elapsed, v.length);
            } else {
                backend_->Stop(v.info.id);
                voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        const float gain = v.info.gain, pitch = v.info.pitch, volume = v.info.volume;
        const glm::vec3 position = v.info.position;
        const float blend = v.info.spatialBlend;
        Fill(v, *s);
        if (gain != v.info.gain || pitch != v.info.pitch || position != v.info.position ||
            volume != v.info.volume || blend != v.info.spatialBlend) {
            backend_->Update(v.info);
        }
        ++i;
    }
    backend_->Tick(dt);
}

void AudioSystem::PostLateUpdate() {
    Advance(scene_.clock().unscaledDeltaTime());
}

} // namespace engine::audio

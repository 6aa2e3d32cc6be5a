#include "game/toolkit/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"

namespace VARN::Toolkit::Audio {

namespace {
constexpr float kOnDb = 0.0f;
constexpr float kOffDb = -100.0f;
} // namespace

engine::audio::AudioMixer& AudioManager::mixer() {
    return engine::audio::AudioSystem::Of(scene()).mixer();
}

void AudioManager::EnsureParameter(const std::string& param, const char* group) {
    if (param.empty() || mixer().HasParameter(param)) {
        return;
    }
    mixer().AddGroup(group);
    mixer().ExposeVolume(param, group);
}

void AudioManager::Awake() {
    EnsureParameter(sfxVolumeParamName, "SFX");
    EnsureParameter(musicVolumeParamName, "Music");
}

int AudioManager::SfxGroup() {
    return mixer().FindGroup("SFX");
}

int AudioManager::MusicGroup() {
    return mixer().FindGroup("Music");
}

void AudioManager::Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled) {
    SetMasterEnabled(masterEnabled);
    SetMusicEnabled(musicEnabled);
    SetSFXEnabled(sfxEnabled);
}

void AudioManager::SetMasterEnabled(bool enabled) {
    if (auto* l = listener.Get()) {
        l->SetEnabled(enabled);
    }
}

void AudioManager::SetGroupEnabled(const std::string& paramName, bool enabled) {
    mixer().SetFloat(paramName, enabled ? kOnDb : kOffDb);
}

void AudioManager::PlayMusic(engine::audio::AudioSource* source) {
    // A fade left running would go on setting volumes after the new music has started.
    StopCrossFade();
    StopCurrentMusic();
    if (source == nullptr) {
        return;
    }
    // An earlier fade may have left this source at a lower volume.
    source->SetVolume(1.0f);
    source->Play();
    currentMusicSource = source->handle<engine::audio::AudioSource>();
}

void AudioManager::StopCurrentMusic() {
    if (auto* s = currentMusicSource.Get()) {
        s->Stop();
    }
}

void AudioManager::StopCrossFade() {
    if (CrossFading()) {
        StopSequence(crossFade_);
        crossFade_ = {};
    }
}

void AudioManager::CrossFadeMusic(engine::audio::AudioSource* newSource, float duration) {
    StopCrossFade();
    // Copied before currentMusicSource is replaced below. The fade receives handles rather than
    // pointers and resolves them again after each frame, so a source that has gone is skipped.
    const engine::Handle<engine::audio::AudioSource> previous = currentMusicSource;
    const engine::Handle<engine::audio::AudioSource> next =
        newSource != nullptr ? newSource->handle<engine::audio::AudioSource>()
                             : engine::Handle<engine::audio::AudioSource>{};
    currentMusicSource = next;
    crossFade_ = StartSequence(CrossFade(previous, next, duration));
}

engine::Task AudioManager::CrossFade(engine::Handle<engine::audio::AudioSource> previous,
                                     engine::Handle<engine::audio::AudioSource> next, float duration) {
    if (auto* n = next.Get()) {
        n->Play();
    }
    float t = 0.0f;
    // A duration of 0 or less skips the loop, and with it the division: the old music stops and
    // the new one goes straight to full volume. With a duration of 2 and t at 0.5, the old source
    // is at 0.75 and the new one at 0.25.
    while (t < duration) {
        if (auto* p = previous.Get()) {
            p->SetVolume(1.0f - t / duration);
        }
        if (auto* n = next.Get()) {
            n->SetVolume(t / duration);
        }
        co_await engine::NextFrame();
        t += scene().clock().deltaTime();
    }
    // Fading a track into itself must not stop it, hence the comparison.
    if (auto* p = previous.Get(); p != nullptr && previous != next) {
        p->Stop();
    }
    // The fade ends at full volume, whatever the last frame's step was.
    if (auto* n = next.Get()) {
        n->SetVolume(1.0f);
    }
    // Makes CrossFading() false again once the fade has run to its end.
    crossFade_ = {};
}

} // namespace VARN::Toolkit::Audio

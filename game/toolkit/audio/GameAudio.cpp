#include "game/toolkit/audio/GameAudio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"
#include "game/level/AmbianceController.h"
#include "game/toolkit/audio/AudioManager.h"
#include "game/toolkit/audio/GameSounds.h"

namespace horde {

void GameAudio::Awake() {
    cues_ = gameObject().AddComponent<engine::audio::AudioSource>();
    for (auto*& t : tracks_) {
        t = scene().CreateObject("Music", &gameObject())->AddComponent<engine::audio::AudioSource>();
        t->SetLoop(true);
    }
}

void GameAudio::Bind(CoreController& core, VARN::Toolkit::Audio::AudioManager* manager,
                     AmbianceController* ambiance) {
    manager_ = manager;
    ambiance_ = ambiance;
    if (manager_ != nullptr) {
        cues_->SetOutputGroup(manager_->SfxGroup());
        for (auto* t : tracks_) {
            t->SetOutputGroup(manager_->MusicGroup());
        }
    }
    subs_ += core.onWaveStarted.Subscribe([this] { PlayCue(sounds::kWaveStart); });
    subs_ +=
        core.onWaveCompleted.Subscribe([this](const std::vector<Chest*>&) { PlayCue(sounds::kWaveCleared); });
    subs_ += core.onGameStarted.Subscribe([this] {
        const AmbianceDef* a = ambiance_ != nullptr ? ambiance_->CurrentAmbiance() : nullptr;
        PlayMusic(a != nullptr ? sounds::AmbianceMusic(a->name) : std::string(sounds::kMenuMusic));
    });
    subs_ += core.onRevive.Subscribe([this] {
        const AmbianceDef* a = ambiance_ != nullptr ? ambiance_->CurrentAmbiance() : nullptr;
        PlayMusic(a != nullptr ? sounds::AmbianceMusic(a->name) : std::string(sounds::kMenuMusic));
    });
    subs_ += core.onGameWon.Subscribe([this] {
        StopMusic();
        PlayCue(sounds::kVictory);
    });
    subs_ += core.onGameOver.Subscribe([this] {
        StopMusic();
        PlayCue(sounds::kGameOver);
    });
    // Back at the menus (the core idles before its next warm-up): the menus' track.
    subs_ += core.onWarmup.Subscribe([this] {
        if (music_.empty()) {
            PlayMusic(sounds::kMenuMusic);
        }
    });
}

void GameAudio::PlayCue(std::string_view name) {
    if (auto clip = engine::audio::AudioSystem::Of(scene()).clips().Find(name)) {
        cues_->PlayOneShot(clip);
    }
}

engine::audio::AudioSource* GameAudio::NextMusicSource() {
    track_ = 1 - track_;
    return tracks_[track_];
}

void GameAudio::PlayMusic(std::string_view name) {
    if (name == music_) {
        return;
    }
    auto clip = engine::audio::AudioSystem::Of(scene()).clips().Find(name);
    if (!clip) {
        return;
    }
    music_ = std::string(name);
    engine::audio::AudioSource* next = NextMusicSource();
    next->Stop();
    next->SetClip(clip);
    if (manager_ != nullptr) {
        next->SetVolume(0.0f);
        manager_->CrossFadeMusic(next, kMusicFade);
    } else {
        tracks_[1 - track_]->Stop();
        next->SetVolume(1.0f);
        next->Play();
    }
}

void GameAudio::StopMusic() {
    music_.clear();
    if (manager_ != nullptr) {
        manager_->StopCrossFade();
        manager_->StopCurrentMusic();
    }
    for (auto* t : tracks_) {
        t->Stop();
    }
}

} // namespace horde

#pragma once
// The game's cues and music: stingers when a wave starts and is cleared, the victory and
// game-over themes, and a music loop that cross-fades from the menus' track to the ambiance's
// when a game starts and back when it ends. Cues play flat (no position) on the sound-effect
// group, music on the music group, so the settings' switches mute each.
//
//   auto* ga = root->AddComponent<GameAudio>();
//   ga->Bind(core, audioManager, ambiance);      // audioManager and ambiance may be null
//   ga->PlayCue(sounds::kWaveStart);
#include "engine/audio/AudioSource.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace VARN::Toolkit::Audio {
class AudioManager;
}

namespace horde {

class AmbianceController;
class CoreController;

class GameAudio : public engine::Component {
public:
    static constexpr float kMusicFade = 1.5f;

    void Bind(CoreController& core, VARN::Toolkit::Audio::AudioManager* manager,
              AmbianceController* ambiance);
    // A one-shot on the sound-effect group; unknown names warn once and play nothing.
    void PlayCue(std::string_view name);
    // Cross-fades to the loop `name` (nothing when it is already playing).
    void PlayMusic(std::string_view name);
    void StopMusic();
    std::string_view music() const { return music_; }

    void Awake() override;

private:
    engine::audio::AudioSource* NextMusicSource();

    VARN::Toolkit::Audio::AudioManager* manager_ = nullptr;
    AmbianceController* ambiance_ = nullptr;
    engine::audio::AudioSource* cues_ = nullptr;
    engine::audio::AudioSource* tracks_[2] = {nullptr, nullptr};
    int track_ = 0;
    std::string music_;
    engine::SubscriptionBag subs_;
};

} // namespace horde

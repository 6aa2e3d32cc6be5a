#pragma once
// The rewarded video of a build without an advertising network: a full-screen panel ("Reward"
// and a countdown of `duration` seconds of real time) that then reports the video watched.
// It stands over every screen and takes the touches while it shows; the game behind is frozen
// or over whenever a video is asked for, so real time is what it counts.
//
//   standIn->Play("Revive", [](bool watched) { ... });   // panel shown; watched = true at the end
//   standIn->available = false;                           // a device without rewarded videos
//
// A request while a video is showing, or while none is available, answers false at once.
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/ui/Graphic.h"
#include "game/publisher/RewardedVideoPlayer.h"

#include <functional>
#include <string>

namespace horde {

class UIRewardedVideoStandIn : public VARN::RewardedVideoPlayer {
public:
    engine::data::ObjectRef panel;                          // shown while a video plays
    engine::data::ComponentRef<engine::ui::Text> countdown; // whole seconds left
    float duration = 3.0f;                                  // real seconds
    bool available = true;

    engine::Event<const std::string&> onVideoShown;       // the placement
    engine::Event<const std::string&, bool> onVideoEnded; // the placement, watched

    bool IsAvailable() const override { return available; }
    void Play(const std::string& placement, std::function<void(bool)> done) override;

    bool Playing() const { return static_cast<bool>(done_); }
    const std::string& placement() const { return placement_; }

    void Awake() override;
    void Update() override;

private:
    void ShowPanel(bool shown);
    void ShowSecondsLeft();

    std::function<void(bool)> done_;
    std::string placement_;
    double startTime_ = 0.0;
};

template <class V> void visit(UIRewardedVideoStandIn& r, V& v) {
    v("panel", r.panel);
    v("countdown", r.countdown);
    v("duration", r.duration);
}

} // namespace horde

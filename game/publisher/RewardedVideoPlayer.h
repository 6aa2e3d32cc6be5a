#pragma once
// What plays a rewarded video for the publisher adapter. No advertising network is connected:
// the screens bring a local stand-in (game/ui/ads/UIRewardedVideoStandIn.h), and a game made
// without rewarded videos has none, so every offer that needs one stays hidden.
//
//   adapter.SetVideoPlayer(standIn->handle<RewardedVideoPlayer>());
//   adapter.ShowRewardedVideo([](bool watched) { ... }, "Revive");   // later: watched or not
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace VARN {

class RewardedVideoPlayer : public engine::Component {
public:
    // Whether a video can be shown now.
    virtual bool IsAvailable() const = 0;
    // Shows one for `placement`; `done(watched)` is called exactly once, when it ends (at once,
    // with false, when none can be shown).
    virtual void Play(const std::string& placement, std::function<void(bool)> done) = 0;
};

} // namespace VARN

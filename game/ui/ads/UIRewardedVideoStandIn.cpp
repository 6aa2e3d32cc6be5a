#include "game/ui/ads/UIRewardedVideoStandIn.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace horde {

void UIRewardedVideoStandIn::Awake() {
    ShowPanel(false);
}

void UIRewardedVideoStandIn::Play(const std::string& placement, std::function<void(bool)> done) {
    if (!done) {
        done = [](bool) {};
    }
    if (!available) {
        done(false);
        return;
    }
    if (Playing()) {
        engine::Log::Warning("Rewarded video \"" + placement + "\" asked while \"" + placement_ +
                             "\" is showing: it is not shown");
        done(false);
        return;
    }
    placement_ = placement;
    done_ = std::move(done);
    startTime_ = scene().clock().unscaledTime();
    ShowPanel(true);
    ShowSecondsLeft();
    onVideoShown.Invoke(placement_);
}

void UIRewardedVideoStandIn::Update() {
    if (!Playing()) {
        return;
    }
    if (scene().clock().unscaledTime() - startTime_ < static_cast<double>(duration)) {
        ShowSecondsLeft();
        return;
    }
    ShowPanel(false);
    // The callback may ask for the next video at once.
    std::function<void(bool)> done = std::move(done_);
    done_ = nullptr;
    const std::string placement = placement_;
    onVideoEnded.Invoke(placement, true);
    done(true);
}

void UIRewardedVideoStandIn::ShowPanel(bool shown) {
    if (engine::GameObject* p = panel.get()) {
        p->SetActive(shown);
    }
}

void UIRewardedVideoStandIn::ShowSecondsLeft() {
    if (engine::ui::Text* label = countdown.get()) {
        const double left = static_cast<double>(duration) - (scene().clock().unscaledTime() - startTime_);
        label->text = std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0))));
    }
}

} // namespace horde

/*
 * Carries an idle offer from display to payment while the scene's clock is stopped. CheckShow
 * freezes the amount in IdleController and hands ShowWithRewards one callback that pays and, if a
 * video is available, one that plays it. CollectAndQuit announces the coins and hides the popup,
 * and HideDone runs the paying callback. The double button joins that path only after a watched
 * video, so the multiplied amount is the one paid.
 */
#include "game/meta/idle/UIIdleRewardPopup.h"

#include "engine/scene/Scene.h"
#include "game/meta/MetaDef.h"
#include "game/meta/idle/IdleController.h"
#include "game/publisher/MetaQuill.h"

namespace horde {

void UIIdleRewardPopup::CheckShow() {
    if (visible) {
        return;
    }
    IdleController* ctl = idle.Get();
    if (ctl == nullptr) {
        return;
    }
    if (!ctl->ShouldGiveIdleRewards()) {
        // Drops a request that no longer qualifies, so the popup cannot appear later from a stale
        // flag.
        ctl->shouldGiveRewards = false;
        return;
    }
    const int64_t amount = ctl->GetPendingIdleRewards();
    std::function<void(std::function<void(bool)>)> doubleAction;
    if (ctl->CanMultiplyIdle()) {
        doubleAction = [this](std::function<void(bool)> done) {
            // The handle is resolved again at the press, since the controller may have gone since
            // the popup opened.
            if (IdleController* c = idle.Get()) {
                c->MultiplyIdleRewards(done);
            } else if (done) {
                done(false);
            }
        };
    }
    ShowWithRewards(
        amount,
        [this] {
            if (IdleController* c = idle.Get()) {
                c->ApplyPendingIdleRewards();
            }
        },
        std::move(doubleAction));
}

void UIIdleRewardPopup::ShowWithRewards(int64_t amount, std::function<void()> collect,
                                        std::function<void(std::function<void(bool)>)> doubleAction) {
    currency = amount;
    IdleController* ctl = idle.Get();
    doubleMultiplier = ctl != nullptr && ctl->conf != nullptr ? ctl->conf->rewardedVideoMultiplier
                                                              : IdleConf{}.rewardedVideoMultiplier;
    collectCallback = std::move(collect);
    doubleCallback = std::move(doubleAction);
    VARN::MetaQuill* quill = VARN::MetaQuill::Instance();
    doubleBtnVisible = doubleCallback && quill != nullptr && quill->IsRewardedVideoAvailable();
    collected = false;
    visible = true;
    // Read before the clock is stopped, because HideDone restores this value.
    showTimeScale = scene().clock().timeScale();
    scene().clock().SetTimeScale(0.0f);
}

void UIIdleRewardPopup::CollectAndQuit() {
    // A second press must not announce the coins again.
    if (collected || !visible) {
        return;
    }
    collected = true;
    if (IdleController* ctl = idle.Get()) {
        ctl->DidWinCurrenciesFrom(ctl->SourceTransform());
    }
    Hide();
}

void UIIdleRewardPopup::DoubleAndQuit() {
    if (collected || !doubleCallback) {
        return;
    }
    doubleCallback([this](bool watched) {
        if (IdleController* ctl = idle.Get()) {
            // The controller has already multiplied its pending amount by now, so the counter is
            // refreshed from it. If the video was not watched, the popup stays open.
            currency = ctl->pendingIdleRewards;
        }
        if (watched) {
            CollectAndQuit();
        }
    });
}

void UIIdleRewardPopup::HideDone() {
    visible = false;
    // Taken out and cleared before the call, so a repeated HideDone cannot pay twice.
    if (auto cb = std::move(collectCallback)) {
        collectCallback = nullptr;
        cb();
    }
    scene().clock().SetTimeScale(showTimeScale);
}

} // namespace horde

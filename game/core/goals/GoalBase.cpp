/*
 * Drives the timed and kill-counting goals. Begin stores the context and shows the widget, then
 * either Tick or the registry's death event moves the goal on until Complete raises the completed
 * event. The router is looked up again at each update, so a goal keeps running when the HUD is
 * gone.
 */
#include "game/core/goals/GoalBase.h"

#include "game/core/CoreDef.h"
#include "game/core/goals/GoalUIRouter.h"
#include "game/core/goals/UIGoalWidgets.h"
#include "game/zombies/ZombiesController.h"

namespace horde {

GoalUIRouter* GoalBase::Router() const {
    return _ctx.UiRouter.Get();
}

void GoalTimer::Begin(const GoalContext& ctx) {
    GoalBase::Begin(ctx);
    _remaining = duration;
    running_ = true;
    if (GoalUIRouter* r = Router()) {
        if (auto* w = r->Show<UIGoalTimer>()) {
            w->Init(goalIcon, duration);
        }
    }
}

void GoalTimer::Tick(float dt) {
    if (!running_) {
        return;
    }
    _remaining -= dt;
    if (GoalUIRouter* r = Router()) {
        if (auto* w = r->Get<UIGoalTimer>()) {
            w->UpdateTime(_remaining);
        }
    }
    if (_remaining <= 0.0f) {
        // Cleared before Complete, because a listener may call Begin on this goal again and a
        // later clear would stop the new run.
        running_ = false;
        Complete();
    }
}

void GoalTimer::Abort() {
    running_ = false;
    if (GoalUIRouter* r = Router()) {
        r->Hide<UIGoalTimer>();
    }
}

void GoalKillBase::StartCounting(const GoalContext& ctx, int target) {
    GoalBase::Begin(ctx);
    _countKilled = 0;
    target_ = target;
    // Drops an earlier run's subscription even when no registry is alive to replace it; the goal
    // then counts no deaths.
    sub_.Reset();
    if (ZombiesController* zc = ctx.EnemyMgr.Get()) {
        sub_ = zc->onZombieDie.Subscribe([this](engine::GameObject*) { OnZombieDie(); });
    }
    if (GoalUIRouter* r = Router()) {
        if (auto* w = r->Show<UIGoalKillCount>()) {
            w->Init(goalIcon, target_);
        }
    }
}

void GoalKillBase::OnZombieDie() {
    ++_countKilled;
    if (GoalUIRouter* r = Router()) {
        if (auto* w = r->Get<UIGoalKillCount>()) {
            w->UpdateCount(_countKilled);
        }
    }
    if (_countKilled >= target_) {
        Complete();
    }
}

void GoalKillBase::Complete() {
    // Unsubscribes before announcing, so further deaths can't complete the goal a second time.
    sub_.Reset();
    GoalBase::Complete();
}

void GoalWaveEnd::Begin(const GoalContext& ctx) {
    StartCounting(ctx, ctx.Wave ? ctx.Wave->zombieCount : 0);
}

} // namespace horde

#include "game/core/goals/GoalManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"
#include "game/core/goals/GoalUIRouter.h"
#include "game/zombies/ZombiesController.h"

namespace horde {

void GoalManager::Initialize(CoreController* core, engine::GameObject* player, ZombiesController* enemyMgr) {
    CleanUp();
    core_ = core;
    player_ = player ? player->handle() : engine::Handle<engine::GameObject>{};
    enemyMgr_ = enemyMgr ? enemyMgr->handle<ZombiesController>() : engine::Handle<ZombiesController>{};
}

IGoal* GoalManager::Current() const {
    // A goal that is not a component leaves the handle null and is returned untested, so it must
    // outlive its run.
    if (current_ != nullptr && !currentComponent_.IsNull() && currentComponent_.Get() == nullptr) {
        return nullptr;
    }
    return current_;
}

void GoalManager::StartGoal(IGoal* goal) {
    CleanUp();
    if (goal == nullptr) {
        return;
    }
    current_ = goal;
    if (auto* c = dynamic_cast<engine::Component*>(goal)) {
        currentComponent_ = c->handle<engine::Component>();
    }
    // Subscribed before Begin, so a goal that ends inside Begin is still noticed.
    completedSub_ = goal->Completed().Subscribe([this](IGoal* g) { OnCompleted(g); });
    failedSub_ = goal->Failed().Subscribe([this](IGoal* g, const std::string&) { OnFailed(g); });
    GoalContext ctx;
    ctx.Player = player_;
    ctx.EnemyMgr = enemyMgr_;
    ctx.UiRouter = uiRouter;
    if (core_ != nullptr) {
        const auto& waves = core_->CurrentLevelDef().waves;
        const int idx = core_->waveIdx;
        if (idx >= 0 && idx < static_cast<int>(waves.size())) {
            ctx.Wave = &waves[static_cast<size_t>(idx)];
        }
    }
    goal->Begin(ctx);
}

void GoalManager::CleanUp() {
    IGoal* g = Current();
    const bool hadGoal = current_ != nullptr;
    // State and subscriptions are cleared before Abort, so nothing the goal raises while aborting
    // comes back here.
    current_ = nullptr;
    currentComponent_.Reset();
    completedSub_.Reset();
    failedSub_.Reset();
    if (g != nullptr) {
        g->Abort();
    }
    // Also covers a destroyed goal, whose Abort can no longer hide its widget.
    if (GoalUIRouter* router = uiRouter.Get(); hadGoal && router != nullptr) {
        router->HideAll();
    }
}

void GoalManager::Update() {
    if (IGoal* g = Current()) {
        g->Tick(scene().clock().deltaTime());
    } else if (current_ != nullptr) {
        CleanUp(); // its component was destroyed
    }
}

void GoalManager::OnCompleted(IGoal* goal) {
    if (goal != current_) {
        return;
    }
    engine::Log::Debug("OnGoalComplete");
    CleanUp();
    onGoalCompleted.Invoke();
}

void GoalManager::OnFailed(IGoal* goal) {
    if (goal != current_) {
        return;
    }
    CleanUp();
    onGoalFailed.Invoke();
}

} // namespace horde

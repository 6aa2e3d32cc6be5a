#pragma once
// Runs the current wave's goal: starts it, ticks it every frame in game time and reports its
// completion or failure once.
//
//   manager->Initialize(core, playerObject, registry);   // at each player creation
//   manager->StartGoal(goal);                            // replaces (aborts) a running goal
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/goals/IGoal.h"

namespace horde {

class CoreController;
class GoalUIRouter;
class ZombiesController;

class GoalManager : public engine::Component {
public:
    engine::Handle<GoalUIRouter> uiRouter;

    engine::Event<> onGoalCompleted;
    engine::Event<> onGoalFailed;

    void Initialize(CoreController* core, engine::GameObject* player, ZombiesController* enemyMgr);
    // Null is ignored after the running goal was cleaned up.
    void StartGoal(IGoal* goal);
    IGoal* Current() const;
    // Aborts and forgets the running goal.
    void CleanUp();

    void Update() override;
    void OnDestroy() override { CleanUp(); }

private:
    void OnCompleted(IGoal* goal);
    void OnFailed(IGoal* goal);

    CoreController* core_ = nullptr;
    engine::Handle<engine::GameObject> player_;
    engine::Handle<ZombiesController> enemyMgr_;
    IGoal* current_ = nullptr;
    // Set when the goal is a scene component, so that its destruction is noticed.
    engine::Handle<engine::Component> currentComponent_;
    engine::Subscription completedSub_;
    engine::Subscription failedSub_;
};

} // namespace horde

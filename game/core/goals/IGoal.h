#pragma once
// A wave's goal: decides when the wave is over.
//
//   goal.Completed().Subscribe(...); goal.Begin(ctx); each frame goal.Tick(dt); goal.Abort();
//
// Begin resets the goal's counters, so one goal asset can serve many waves.
#include "engine/event/Event.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class GameObject;
}

namespace horde {

class ZombiesController;
class GoalUIRouter;
struct WaveDef;

struct GoalContext {
    engine::Handle<engine::GameObject> Player;
    engine::Handle<ZombiesController> EnemyMgr;
    const WaveDef* Wave = nullptr;
    engine::Handle<GoalUIRouter> UiRouter;
};

class IGoal {
public:
    virtual ~IGoal() = default;
    virtual engine::Event<IGoal*>& Completed() = 0;
    virtual engine::Event<IGoal*, std::string>& Failed() = 0;
    virtual void Begin(const GoalContext& ctx) = 0;
    virtual void Tick(float dt) = 0;
    virtual void Abort() = 0;
};

} // namespace horde

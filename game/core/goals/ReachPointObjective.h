/*
 * Measures the distance between player and target point at each Tick and raises the completed
 * event when it is small enough. Begin must come first, as it supplies the player handle.
 */
#pragma once
// A goal placed in the scene: completes when the player comes within `radius` of a point.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/goals/IGoal.h"

#include <glm/glm.hpp>

namespace horde {

class ReachPointObjective : public engine::Component, public IGoal {
public:
    engine::Handle<engine::GameObject> targetPoint;
    float radius = 1.5f;

    engine::Event<IGoal*>& Completed() override { return completed_; }
    engine::Event<IGoal*, std::string>& Failed() override { return failed_; }
    void Begin(const GoalContext& ctx) override { ctx_ = ctx; }
    void Tick(float) override {
        engine::GameObject* player = ctx_.Player.Get();
        engine::GameObject* target = targetPoint.Get();
        // Without a live player or target the goal just waits. The distance includes height, and
        // exactly radius counts as reached.
        if (player && target &&
            glm::distance(player->transform().position(), target->transform().position()) <= radius) {
            // Raised on each tick spent in range; GoalManager unsubscribes at the first.
            completed_.Invoke(this);
        }
    }
    void Abort() override {}

private:
    GoalContext ctx_;
    engine::Event<IGoal*> completed_;
    engine::Event<IGoal*, std::string> failed_;
};

} // namespace horde

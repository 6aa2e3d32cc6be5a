#pragma once
// A zombie: walks at its target, is stunned by hits, attacks when close and dies once.
// (Grows with the physics body, animation and display modes.)
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

namespace horde {

class Zombie : public engine::Component {
public:
    // Raised once, on death.
    engine::Event<Zombie&> onDie;

    // Set-up at spawn: health from the registry's multiplier, and the node to walk to (the main
    // camera's when null).
    void Setup(float hpRatio, engine::GameObject* target);
    void Kill();
    bool IsDead() const { return dead_; }
    engine::GameObject* moveTarget() const { return moveTarget_.Get(); }

private:
    engine::Handle<engine::GameObject> moveTarget_;
    bool dead_ = false;
};

} // namespace horde

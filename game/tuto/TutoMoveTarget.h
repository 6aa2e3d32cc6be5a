#pragma once
// A trigger volume the tutorial asks the player to walk into: when a collider whose parents hold
// the Player enters it, the tutorial hears that the target was reached. Other colliders (zombies,
// bullets) are ignored; without a tutorial nothing happens.
#include "engine/scene/Component.h"

namespace horde {

class TutoMoveTarget : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace horde

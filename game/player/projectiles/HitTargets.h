#pragma once
// What a bullet damages on the object it hit: a zombie body part's health, or a damageable on
// the object itself. Anything else takes no damage. A body part whose own health is spent but
// that still hangs on the body passes the blow to the health above it (its zombie's).
#include "game/zombies/ZombieBodyPartType.h"

namespace engine {
class GameObject;
}
namespace VARN::Damageable {
class Damageable;
}

namespace horde {

struct HitTarget {
    VARN::Damageable::Damageable* damageable = nullptr; // null: not damageable
    ZombieBodyPartType part = ZombieBodyPartType::UNKNOWN;
    bool bodyPart = false; // a zombie body part (detaches on death; reports dismemberment)
    VARN::Damageable::Damageable* owner = nullptr; // a body part's zombie: the health above it
};

HitTarget FindHitTarget(engine::GameObject& hit);

} // namespace horde

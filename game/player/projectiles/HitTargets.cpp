#include "game/player/projectiles/HitTargets.h"

#include "engine/scene/GameObject.h"
#include "game/zombies/Damageable.h"

namespace horde {

HitTarget FindHitTarget(engine::GameObject& hit) {
    HitTarget t;
    t.damageable = hit.GetComponent<VARN::Damageable::Damageable>();
    return t;
}

} // namespace horde

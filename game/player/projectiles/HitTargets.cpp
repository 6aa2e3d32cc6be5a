#include "game/player/projectiles/HitTargets.h"

#include "engine/scene/GameObject.h"
#include "game/health/Damageable.h"
#include "game/zombies/ZombieBodyPart.h"

namespace horde {

HitTarget FindHitTarget(engine::GameObject& hit) {
    HitTarget t;
    if (auto* part = hit.GetComponent<ZombieBodyPart>()) {
        // A part set up with its own health; before Setup, its object's damageable if any.
        t.damageable =
            part->damageable() ? part->damageable() : hit.GetComponent<VARN::Damageable::Damageable>();
        t.part = part->type;
        t.bodyPart = t.damageable != nullptr;
        if (engine::GameObject* above = hit.parent()) {
            t.owner = above->GetComponentInParent<VARN::Damageable::Damageable>();
        }
        return t;
    }
    t.damageable = hit.GetComponent<VARN::Damageable::Damageable>();
    return t;
}

} // namespace horde

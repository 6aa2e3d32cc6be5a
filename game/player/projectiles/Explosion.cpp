#include "game/player/projectiles/Explosion.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/player/projectiles/CombatTemplates.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <algorithm>
#include <cmath>

namespace horde {

int Explosion::DamageAt(float d) const {
    if (!reduceDamagesWithDist) {
        return maxDamages;
    }
    // With radius 5 and 100 damage, 2.5 m gives 50. A large collider can overlap the sphere while
    // its position lies 6 m away; the result is then negative and clamped to 0 below.
    float dmg = (1.0f - d / explosionRadius) * static_cast<float>(maxDamages);
    // A zero radius at distance zero gives NaN, and converting that to int would be undefined.
    if (!std::isfinite(dmg)) {
        return 0;
    }
    return std::max(0, static_cast<int>(dmg));
}

void Explosion::Explode() {
    lastVictims_ = 0;
    const glm::vec3 center = transform().position();
    // Written as a negated comparison so that NaN fails it too.
    if (!(explosionRadius > 0.0f) || !std::isfinite(explosionRadius)) {
        engine::Log::Warning("Explosion " + gameObject().name() +
                             " has no usable radius; nothing is damaged");
    } else {
        engine::PhysicsWorld::Get(scene()).OverlapSphere(center, explosionRadius, found_, damagesMask);
        for (engine::Collider* c : found_) {
            auto* d = c->gameObject().GetComponentInParent<VARN::Damageable::Damageable>();
            if (!d) {
                continue;
            }
            float dist = glm::distance(center, c->transform().position());
            VARN::Damageable::DamagerData from;
            from.damager = gameObject().handle();
            from.extraForceAddRatio = extraDamageForceAddRatio;
            from.detachBodyPartChance = detachBodyPartChance;
            d->TakeDamages(DamageAt(dist), from);
            ++lastVictims_;
        }
    }
    const VARN::Toolkit::Pooling::ObjectTemplate* fx =
        explosionFxObject ? explosionFxObject : CombatTemplates::Resolve(explosionFx, true);
    if (fx) {
        engine::GameObject* parent = gameObject().parent();
        // The effect goes under the explosion's own parent, so the world position and rotation are
        // converted to that parent's space.
        glm::vec3 local = parent ? parent->transform().InverseTransformPoint(center) : center;
        glm::quat rot = parent ? glm::inverse(parent->transform().rotation()) * transform().rotation()
                               : transform().rotation();
        VARN::Toolkit::Pooling::PoolsManager::InstantiateObject(scene(), *fx, parent, local, rot, true);
    }
}

} // namespace horde

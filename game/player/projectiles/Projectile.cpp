#include "game/player/projectiles/Projectile.h"

#include "engine/log/Log.h"
#include "engine/log/WarnOnce.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/player/projectiles/HitFeed.h"
#include "game/player/projectiles/HitTargets.h"
#include "game/player/weapons/Weapon.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/zombies/Zombie.h"

#include <cmath>

namespace horde {

using VARN::Damageable::DamagerData;
using VARN::Toolkit::Pooling::PoolsManager;

void Projectile::Awake() {
    if (!gameObject().GetComponent<engine::Collider>()) {
        engine::WarnOnce("Projectile", "Projectile " + gameObject().name() +
                                           " has no collider: it only hits through its swept ray");
    }
}

// Resets the per-flight state, since a pooled bullet is enabled again for each launch. The sweep
// starts from the position held here, so the bullet must be placed before it is enabled.
void Projectile::OnEnable() {
    impacted_ = false;
    lastPosition_ = transform().position();
    // A negative, NaN or infinite lifetime counts as zero, so the bullet is released at its next
    // Update.
    float life = std::isfinite(destroyAfter) && destroyAfter > 0.0f ? destroyAfter : 0.0f;
    releaseAt_ = scene().clock().time() + life;
}

void Projectile::OnDisable() {
    // The bullet is reused, so subscribers left here would also hear about the next flight's hits.
    onHit.Clear();
    onDismember.Clear();
    SetIncendiary(false);
}

void Projectile::Update() {
    if (!impacted_ && scene().clock().time() >= releaseAt_) {
        ReturnToPool();
    }
}

void Projectile::FixedUpdate() {
    const glm::vec3 current = transform().position();
    if (useRaycast && !impacted_) {
        // The ray covers the whole stretch since the last step. At 400 m/s and 50 steps a second
        // that is 8 m, enough to jump a thin wall between two contact checks.
        const glm::vec3 path = current - lastPosition_;
        const float length = glm::length(path);
        if (length > 0.0f) {
            auto& physics = engine::PhysicsWorld::Get(scene());
            int n = physics.RaycastNonAlloc(lastPosition_, path, hits_, length, raycastLayer);
            // The nearest hit is searched for, so the order of the hits in the buffer does not
            // matter.
            int best = -1;
            for (int i = 0; i < n; ++i) {
                if (best < 0 || hits_[i].distance < hits_[best].distance) {
                    best = i;
                }
            }
            if (best >= 0) {
                const engine::RaycastHit& h = hits_[static_cast<size_t>(best)];
                if (engine::GameObject* go = h.gameObject()) {
                    glm::vec3 p = h.point;
                    glm::quat r = engine::LookRotation(h.normal);
                    // Stored before Impact because the return skips the assignment at the end. If
                    // Impact ignores the object, the bullet flies on and its next sweep must start
                    // here.
                    lastPosition_ = current;
                    Impact(*go, p, r);
                    return;
                }
            }
        }
    }
    lastPosition_ = current;
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) {
        Impact(*collision.gameObject, transform().position(), engine::LookRotation(collision.normal));
    }
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    // A trigger gives no contact point or normal, so the effect uses the other object's position
    // and faces back along the flight.
    Impact(go, go.transform().position(), engine::LookRotation(-transform().forward()));
}

void Projectile::Impact(engine::GameObject& hit, const glm::vec3& position, const glm::quat& rotation) {
    if (impacted_ || hit.GetComponent<Projectile>()) {
        return;
    }
    Weapon* weapon = launcher.Get();
    if (weapon && (&weapon->gameObject() == &hit || weapon->gameObject().IsDescendantOf(&hit))) {
        return; // the shooter carrying the weapon: the bullet flies on
    }
    impacted_ = true;

    DamagerData damager;
    damager.damager = weapon ? weapon->gameObject().handle() : engine::Handle<engine::GameObject>();

    HitTarget target = FindHitTarget(hit);
    if (target.damageable) {
        if (target.bodyPart) {
            damager.detachBodyPartChance = 1.0f;
            // Only the shot that ends a part reports it, and a part already ended (a second
            // bullet of the same physics step) is no headshot: each is counted once.
            const bool wasAlive = target.damageable->Alive();
            if (wasAlive || target.owner == nullptr) {
                target.damageable->TakeDamages(damages, damager);
            } else {
                // A spent part that did not break off: the zombie behind it still takes the blow.
                target.owner->TakeDamages(damages, damager);
            }
            ReportHit(position, hit, wasAlive ? target.part : ZombieBodyPartType::UNKNOWN,
                      wasAlive && !target.damageable->Alive());
            if (wasAlive && !target.damageable->Alive()) {
                onDismember.Invoke(target.part);
            }
            onHit.Invoke(wasAlive ? target.part : ZombieBodyPartType::UNKNOWN);
        } else {
            target.damageable->TakeDamages(damages, damager);
            ReportHit(position, hit, ZombieBodyPartType::UNKNOWN, false);
            onHit.Invoke(ZombieBodyPartType::UNKNOWN);
        }
    }

    const std::string& tag = hit.tag();
    SpawnImpact(tag == "Blood" ? bloodImpactTemplates : concreteImpactTemplates, position, rotation);
    if (tag == "Metal") {
        SpawnImpact(metalImpactTemplates, position, rotation);
    } else if (tag == "Dirt") {
        SpawnImpact(dirtImpactTemplates, position, rotation);
    } else if (tag == "Concrete") {
        SpawnImpact(concreteImpactTemplates, position, rotation);
    }

    ReturnToPool();
}

void Projectile::ReportHit(const glm::vec3& position, engine::GameObject& hit, ZombieBodyPartType part,
                           bool partDestroyed) {
    HitFeed* feed = scene().GetSystem<HitFeed>();
    if (feed == nullptr) {
        return; // nothing shows hits (a headless run)
    }
    HitReport r;
    r.point = position;
    r.direction = transform().forward();
    r.damage = damages;
    r.part = part;
    r.partDestroyed = partDestroyed;
    if (const Zombie* z = hit.GetComponentInParent<Zombie>()) {
        r.zombie = true;
        r.killed = z->IsDead();
    }
    feed->onHit.Invoke(r);
}

void Projectile::SetIncendiary(bool shown) {
    if (engine::GameObject* fx = fxIncendiary.get()) {
        fx->SetActive(shown);
    }
}

void Projectile::SpawnImpact(const ImpactTemplates& list, const glm::vec3& p, const glm::quat& r) {
    if (const auto* tpl = list.Pick(Rng())) {
        PoolsManager::InstantiateObject(scene(), *tpl, nullptr, p, r, true);
    }
}

// While the weapon has an owner, draws come from the owner's generator, so the number and order of
// impact draws affect the owner's later draws. Otherwise the bullet uses its own.
VARN::Toolkit::Random& Projectile::Rng() {
    if (Weapon* w = launcher.Get()) {
        if (IWeaponOwner* owner = w->GetOwner()) {
            return owner->WeaponRandom();
        }
    }
    return ownRng_;
}

void Projectile::ReturnToPool() {
    // Also set when the lifetime ends, so late contacts are ignored until the next OnEnable.
    impacted_ = true;
    PoolsManager::ReleaseObject(&gameObject());
}

} // namespace horde

#pragma once
// A pooled bullet: flies as a physics body, sweeps a ray along its path every physics step,
// damages the first body part or damageable it reaches, tells the shooter, spawns an impact
// effect by surface tag and goes back to its pool.
//
//   auto* b = PoolsManager::InstantiateTemplate<Projectile>(bulletTpl, nullptr, muzzlePos, rot);
//   b->launcher = weapon->handle<Weapon>();  b->damages = 14;
//   b->onHit.Connect([](ZombieBodyPartType part) { ... });
//   b->GetComponent<Rigidbody>()->SetVelocity(b->transform().forward() * 400.0f);
//
// Impact on object H at point P with rotation R:
//   - H with a Projectile: ignored (bullets never hit bullets);
//   - H the object carrying the launching weapon (the shooter) or the weapon: ignored;
//   - H a zombie body part: its health takes `damages` (detach chance 1), then onDismember when
//     this shot ended its health, then onHit(part); a part whose health had already ended
//     (hit twice in one physics step) reports onHit(UNKNOWN) only;
//   - H with a Damageable of its own: it takes `damages`, then onHit(UNKNOWN);
//   - surface effects: a blood effect on "Blood", otherwise a concrete one; plus a metal one on
//     "Metal", a dirt one on "Dirt", a second concrete one on "Concrete";
//   - the bullet returns to its pool at once. A bullet hits once per flight: contacts of the same
//     step after its impact are ignored.
// Returned to the pool: subscribers of onHit and onDismember cleared, timers stopped, the
// incendiary effect hidden. Flight, sweep and lifetime allocate nothing.
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "game/player/projectiles/ImpactTemplates.h"
#include "game/toolkit/pooling/PooledObjectListener.h"
#include "game/toolkit/random/Random.h"
#include "game/zombies/ZombieBodyPartType.h"

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace horde {

class Weapon;

class Projectile : public engine::Component, public VARN::Toolkit::Pooling::PooledObjectListener {
public:
    int damages = 0;
    bool useRaycast = true;
    engine::LayerMask raycastLayer = engine::kDefaultRaycastLayers;
    engine::data::ObjectRef fxIncendiary; // shown by the weapon, hidden on release
    float destroyAfter = 3.0f;            // seconds of flight before returning to the pool
    bool destroyOnImpact = true;          // carried; impacts always return the bullet at once
    float minDestroyTime = 0.0f;
    float maxDestroyTime = 0.0f;
    ImpactTemplates bloodImpactTemplates;
    ImpactTemplates metalImpactTemplates;
    ImpactTemplates dirtImpactTemplates;
    ImpactTemplates concreteImpactTemplates;

    engine::Handle<Weapon> launcher;
    engine::Event<ZombieBodyPartType> onHit;
    engine::Event<ZombieBodyPartType> onDismember;

    static constexpr int kMaxSweepHits = 8;

    // Runs the impact rules on `hit` (exposed for the contact paths and tests).
    void Impact(engine::GameObject& hit, const glm::vec3& position, const glm::quat& rotation);
    // Shows or hides the incendiary trail.
    void SetIncendiary(bool shown);
    // True between an impact and the next launch.
    bool impacted() const { return impacted_; }
    const glm::vec3& lastPosition() const { return lastPosition_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnReset() override {}
    void OnRelease() override {}

private:
    // Tells the scene's HitFeed what this impact did, when there is one.
    void ReportHit(const glm::vec3& position, engine::GameObject& hit, ZombieBodyPartType part,
                   bool partDestroyed);
    void SpawnImpact(const ImpactTemplates& list, const glm::vec3& p, const glm::quat& r);
    VARN::Toolkit::Random& Rng();
    void ReturnToPool();

    glm::vec3 lastPosition_{0.0f};
    std::array<engine::RaycastHit, kMaxSweepHits> hits_{};
    double releaseAt_ = 0.0; // scaled game time the lifetime ends
    VARN::Toolkit::Random ownRng_{0x5eedb011e7ull};
    bool impacted_ = false;
};

template <class V> void visit(ImpactTemplates& r, V& v) {
    v("templates", r.templates);
}
template <class V> void visit(Projectile& p, V& v) {
    v("damages", p.damages);
    v("useRaycast", p.useRaycast);
    v("raycastLayer", p.raycastLayer);
    v("fxIncendiary", p.fxIncendiary);
    v("destroyAfter", p.destroyAfter);
    v("destroyOnImpact", p.destroyOnImpact);
    v("minDestroyTime", p.minDestroyTime);
    v("maxDestroyTime", p.maxDestroyTime);
    v("bloodImpactTemplates", p.bloodImpactTemplates.templates);
    v("metalImpactTemplates", p.metalImpactTemplates.templates);
    v("dirtImpactTemplates", p.dirtImpactTemplates.templates);
    v("concreteImpactTemplates", p.concreteImpactTemplates.templates);
}

} // namespace horde

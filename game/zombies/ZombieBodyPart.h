#pragma once
// One hit zone of a zombie (head, torso, an arm, a leg) on its own bone object: a collider, a
// kinematic rigid body and a small health pool of its own whose hits the zombie forwards to
// its main health.
//
//   part->Setup(meshBaker, zombieTotalHp, commonConf);  // health = max(1, localHP x total)
//   part->AnimMode(true);        // follows the animation as an enabled trigger
//   part->AnimMode(false);       // follows it without taking part in collisions
//   part->RagdollMode(push);     // a falling body pushed away, on the zombie's death
//
// A part's death marks it destroyed once; the zombie adds `destroyAddDamages` to its own
// health. Parts without a `destroyedMesh` never break off.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/toolkit/pooling/PooledObjectListener.h"
#include "game/zombies/DamageableRecords.h"
#include "game/zombies/ZombieBodyPartType.h"

#include <glm/glm.hpp>

namespace engine {
class Collider;
class Rigidbody;
namespace render {
class SkinnedMeshRenderer;
}
} // namespace engine

namespace VARN::Damageable {
class Damageable;
}

namespace horde {

// Settings shared by the parts of one zombie.
struct BodyPartCommonConf {
    glm::vec2 destroyImpulseUpMinMax{2.0f, 4.0f};
    glm::vec2 destroyImpulseBackMinMax{2.0f, 4.0f};
};

class ZombieBodyPart : public engine::Component, public VARN::Toolkit::Pooling::PooledObjectListener {
public:
    using PartType = ZombieBodyPartType;

    float localHP = 1.0f;
    float destroyAddDamagesRatio = 0.0f;
    int destroyAddDamages = 0;
    PartType type = PartType::UNKNOWN;
    engine::Handle<engine::Collider> collider;
    engine::Handle<engine::Rigidbody> body;
    bool destroyed = false;
    BodyPartCommonConf commonConf;

    // Raised when the part's own health runs out (once per life), with the killer.
    engine::Event<ZombieBodyPart&, const VARN::Damageable::DamagerData&> onPartDestroyed;

    // The part's health: the Damageable on its object (added by the first Setup).
    VARN::Damageable::Damageable* damageable() const;

    void Setup(engine::render::SkinnedMeshRenderer* meshBaker, int zombieTotalHp,
               const BodyPartCommonConf& conf);
    void AnimMode(bool detectCollision);
    void RagdollMode(const glm::vec3& pushForce);

    void OnReset() override;

private:
    engine::Handle<VARN::Damageable::Damageable> damageable_;
    engine::Handle<engine::render::SkinnedMeshRenderer> meshBaker_;
    engine::Subscription dieSub_;
    glm::vec3 restLocalPosition_{0.0f};
    glm::quat restLocalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool restCaptured_ = false;
};

} // namespace horde

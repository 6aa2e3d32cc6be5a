#pragma once
// One hit zone of a zombie (head, torso, an arm, a leg) on its own bone object: a collider, a
// kinematic rigid body and a small health pool of its own whose hits the zombie forwards to
// its main health.
//
//   part->Setup(meshBaker, zombieTotalHp, commonConf);  // health = max(1, localHP x total)
//   part->AnimMode(true);        // follows the animation as an enabled trigger
//   part->AnimMode(false);       // follows it without taking part in collisions
//   part->RagdollMode(push);     // a falling body pushed away, on the zombie's death
//   BodyPartHit h = part->TakeHit(25, shot);   // what this one hit did (see below)
//
// When the part's health runs out it dies once per life: it may break off (only with a
// `destroyedMesh`, with the killer's `detachBodyPartChance`): its collider and body leave the
// physics world, its bone shrinks to nothing (hiding what the renderer draws for it and for
// the bones below) and a pooled BrokenBodyPiece with the part's mesh flies away from the killer,
// bleeding; a `subPart` breaks off with it. The piece is placed beside the zombie, under the
// zombie's own parent (the game's container in a game), so it goes when that container is emptied. Then
// onPartDestroyed tells the zombie, which adds `destroyAddDamages` to its own health. A reused zombie gets
// its parts back whole.
//
// Bad authoring is corrected with a warning: a `localHP` of 0 or less (or NaN) still gives 1
// health point; a negative or NaN `destroyAddDamagesRatio` counts as 0; a part with no zombie
// above it keeps its own health but its hits reach no one.
#include "engine/event/Event.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/health/DamageableRecords.h"
#include "game/toolkit/pooling/PooledObjectListener.h"
#include "game/zombies/ZombieBodyPartType.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

namespace engine {
class Collider;
class Rigidbody;
struct MeshData;
namespace render {
class SkinnedMeshRenderer;
}
} // namespace engine

namespace VARN::Damageable {
class Damageable;
}

namespace VARN::Toolkit {
class Random;
namespace Pooling {
class ObjectTemplate;
}
} // namespace VARN::Toolkit

namespace horde {

// Settings shared by the parts of one zombie.
struct BodyPartCommonConf {
    glm::vec2 destroyImpulseUpMinMax{2.0f, 4.0f};
    glm::vec2 destroyImpulseBackMinMax{2.0f, 4.0f};
    // Pooled template of the flying pieces (BuildBrokenBodyPiece); none: plain copies.
    engine::Handle<VARN::Toolkit::Pooling::ObjectTemplate> brokenPieceTemplate;
    // Effect played on each piece; none for no blood.
    engine::Handle<VARN::Toolkit::Pooling::ObjectTemplate> bloodFx;
};

// What one hit on a part did.
struct BodyPartHit {
    int removed = 0;           // health points taken from the part
    bool destroyedNow = false; // this hit ended the part's health
    bool brokeOffNow = false;  // ... and the part broke off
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
    engine::render::MeshPtr destroyedMesh; // none: the part never breaks off
    engine::render::MaterialPtr destroyedMat;
    float destroyedPartDuration = 4.0f; // game seconds a piece lasts
    engine::Handle<ZombieBodyPart> subPart;
    bool destroyed = false;
    BodyPartCommonConf commonConf;
    // Draws of the detachment test and the impulses (the game's shared generator when null).
    VARN::Toolkit::Random* rng = nullptr;

    // Raised when the part's own health runs out (once per life), with the killer, after the
    // part broke off or not.
    engine::Event<ZombieBodyPart&, const VARN::Damageable::DamagerData&> onPartDestroyed;
    // Raised once per life when the part breaks off (also for a sub-part taken along).
    engine::Event<ZombieBodyPart&> onPartBrokenOff;

    // The part's health: the Damageable on its object (added by the first Setup).
    VARN::Damageable::Damageable* damageable() const;
    bool brokenOff() const { return brokenOff_; }

    void Setup(engine::render::SkinnedMeshRenderer* meshBaker, int zombieTotalHp,
               const BodyPartCommonConf& conf);
    void AnimMode(bool detectCollision);
    void RagdollMode(const glm::vec3& pushForce);
    // Damages the part's health and answers what this hit did; a hit on a part already
    // destroyed removes nothing and reports nothing new, so two shots in one physics step
    // report the part's destruction once. Null-safe: without health, nothing happens.
    BodyPartHit TakeHit(int damages, const VARN::Damageable::DamagerData& from);

    void Start() override;
    void OnReset() override;

private:
    void PartDeath(const VARN::Damageable::DamagerData& killer, bool notify);
    bool PassesDetachTest(float chance);
    void BreakOff(const VARN::Damageable::DamagerData& killer);
    void SpawnPiece(const glm::vec3& direction, float pushRatio);
    VARN::Toolkit::Random& Rng() const;

    engine::Handle<VARN::Damageable::Damageable> damageable_;
    engine::Handle<engine::render::SkinnedMeshRenderer> meshBaker_;
    engine::Subscription dieSub_;
    std::shared_ptr<const engine::MeshData> pieceShape_; // collision shape of destroyedMesh
    std::weak_ptr<engine::render::Mesh> pieceShapeOf_;   // the mesh pieceShape_ was made from
    glm::vec3 restLocalPosition_{0.0f};
    glm::quat restLocalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restLocalScale_{1.0f};
    bool restCaptured_ = false;
    bool brokenOff_ = false;
};

} // namespace horde

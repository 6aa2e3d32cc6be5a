#pragma once
// A zombie: a physics body that walks straight at its target, is pushed back and stunned when
// hit, attacks when close (ZombieAttack), falls apart as a ragdoll when killed, and goes back
// to its pool `destroyDelay` seconds later. Its body parts (ZombieBodyPart) take the shots and
// forward their damage to its own health.
//
//   zombie->Setup(hpRatio, target);   // at every spawn, from the registry
//   zombie->onDie.Subscribe(...);     // once per life
//   zombie->Kill();
//
// Display modes keep crowds cheap (ZombieDisplayMode.h): the culling reports hidden / near /
// far, a recent hit or death forces the full mode. A culling change before the first frame is
// applied on that frame.
//
// Steering runs at each physics step: it skips while `canMove` is false, dead, without a target
// or stunned; otherwise ComputeSteering (ZombieSteering.h) over the ground normal under the
// zombie, as an instantaneous velocity change on x and z, and a turn towards the target (applied
// at the end of the frame, so the crowd's ground probes do not re-sync physics one by one).
#include "engine/event/Event.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/SequenceRunner.h"
#include "game/health/DamageableRecords.h"
#include "game/toolkit/pooling/ObjectTemplate.h"
#include "game/toolkit/pooling/PooledObjectListener.h"
#include "game/toolkit/random/Random.h"
#include "game/zombies/ZombieBodyPart.h"
#include "game/zombies/ZombieDisplayMode.h"

#include <cfloat>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
namespace anim {
class Animator;
class LODGroup;
} // namespace anim
namespace audio {
class AudioSource;
struct AudioClip;
} // namespace audio
namespace render {
class Camera;
class SkinnedMeshRenderer;
} // namespace render
} // namespace engine

namespace VARN::Damageable {
class Damageable;
}

namespace horde {

class StaticRendererFromSkinned;
class ZombieAttack;
class ZombieCulling;
class ZombieLook;

class Zombie : public engine::Component, public VARN::Toolkit::Pooling::PooledObjectListener {
public:
    // Authored.
    std::string kind; // the zombie kind's name (its content record); scoring reads it
    engine::Handle<engine::anim::Animator> anim;
    float walkAnimSpeedRatio = 1.0f;
    int walkAnimCount = 2;
    int idleAnimCount = 2;
    int attackAnimCount = 2;
    std::vector<engine::Handle<StaticRendererFromSkinned>> staticFromSkinned;
    engine::Handle<engine::Rigidbody> mainBody;
    engine::Handle<engine::Collider> mainCollider;
    std::vector<engine::Handle<ZombieBodyPart>> bodyParts;
    BodyPartCommonConf bodyPartsCommonConf;
    float destroyDelay = 3.0f;
    engine::Handle<VARN::Damageable::Damageable> damageable;
    float killForceBase = 1.0f;
    engine::Handle<ZombieAttack> zombieAttack;
    glm::vec2 randomScaleMinMax{1.0f, 1.0f};
    std::vector<std::shared_ptr<const engine::audio::AudioClip>> sfxZombieMoans;
    engine::Handle<engine::audio::AudioSource> audioZombieMoan;
    engine::Handle<engine::anim::LODGroup> lodGroup;
    engine::Handle<engine::render::SkinnedMeshRenderer> meshBakerSkinnedMesh;
    // Puts on an outfit and a tint at each Setup; none: the template's look.
    engine::Handle<ZombieLook> look;
    float forceDefaultModeDuration = 1.0f;
    engine::Handle<ZombieCulling> culling;
    float moveSpeed = 1.5f;
    float moveTargetDist = 80.0f;
    float stopDistance = 0.0f; // horizontal distance at which it stands to attack
    engine::LayerMask groundLayer = engine::LayerBit(engine::kLayerDefault);
    float maxSlopeAngle = 60.0f;
    // Marker shown (as a child of tHeadshotContainer, at its pose) when the head is destroyed;
    // nothing without a template or a container.
    const VARN::Toolkit::Pooling::ObjectTemplate* uiHeadshotTemplate = nullptr;
    engine::Handle<engine::GameObject> tHeadshotContainer;
    bool canMove = true;
    float hitPushBackImpulse = 0.0f;
    float hitStunDuration = 0.3f;

    engine::Event<Zombie&> onDie;

    // Run-time state.
    double lastHitTime = -FLT_MAX;
    double EndStunnedTime = -1.0;
    bool firstAnimFrameDone = false;
    bool pendingCullStateChange = false;
    float lastWalkSpeed = 0.0f;

    // Draws come from this generator (the game's shared one when null).
    VARN::Toolkit::Random* rng = nullptr;

    void Setup(float hpRatio, engine::GameObject* target);
    void Kill();
    // Blend value of a random variant among `animCount` (0..1; 0 for one variant or none).
    float GetAnimRatio(int animCount);

    // Authoring tools: a ZombieBodyPart (with the collider and body found there) on every
    // descendant that has a rigid body and no part yet; then the parts below listed in bodyParts.
    void CreateBodyParts();
    void RefreshBodyParts();

    bool Stunned() const;
    bool IsDead() const { return dead_; }
    engine::GameObject* moveTarget() const { return moveTarget_.Get(); }
    ZombieDisplayMode displayMode() const { return mode_; }

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnReset() override;
    void OnRelease() override;

private:
    VARN::Toolkit::Random& Rng();
    double Now() const;
    void OnHit(const VARN::Damageable::DamageableHitData& hit);
    void OnDeath(const VARN::Damageable::DamagerData& killer);
    void OnPartDestroyed(ZombieBodyPart& part, const VARN::Damageable::DamagerData& killer);
    void RefreshDisplayMode();
    void ApplyDisplayMode(ZombieDisplayMode mode);
    void SetAnimatorOn(bool on);
    void SetPartsDetect(bool detect);
    void SetMoan(bool playing);
    engine::Task ReleaseLater();

    engine::Handle<engine::GameObject> moveTarget_;
    engine::SubscriptionBag subs_; // renewed at every Setup
    int baseInitHp_ = -1;          // the template's health, before any multiplier
    bool dead_ = false;
    // The template's `canMove`, taken at the first hand-out: a user that holds a zombie still
    // (the practice range) must not hand a frozen one to the next game through the pool.
    bool authoredCanMove_ = true;
    bool authoredTaken_ = false;
    bool hitForcePending_ = false;
    ZombieDisplayMode mode_ = ZombieDisplayMode::Full;
    engine::SequenceId releaseSeq_{};
    glm::vec3 pendingLook_{0.0f, 0.0f, 1.0f}; // the last step's turn, applied in LateUpdate
    bool hasPendingLook_ = false;
};

} // namespace horde

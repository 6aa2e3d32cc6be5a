#include "game/zombies/Zombie.h"

#include "engine/anim/Animator.h"
#include "engine/anim/LODGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/toolkit/random/CosmeticRandom.h"
#include "game/toolkit/random/SharedRandom.h"
#include "game/zombies/StaticRendererFromSkinned.h"
#include "game/zombies/ZombieAnimVariant.h"
#include "game/zombies/ZombieAnimatorNames.h"
#include "game/zombies/ZombieAttack.h"
#include "game/zombies/ZombieCulling.h"
#include "game/zombies/ZombieLook.h"
#include "game/zombies/ZombieSteering.h"
#include "game/zombies/spawning/SpawnUtils.h"

#include <algorithm>

namespace horde {

using VARN::Damageable::Damageable;
using VARN::Damageable::DamagerData;

namespace {
constexpr int kWalkSpeed = engine::anim::StringToHash(zombie_anim::kWalkSpeed);
constexpr int kWalkAnim = engine::anim::StringToHash(zombie_anim::kWalkAnim);
constexpr int kIdleAnim = engine::anim::StringToHash(zombie_anim::kIdleAnim);
constexpr int kAttackAnim = engine::anim::StringToHash(zombie_anim::kAttackAnim);
constexpr int kMirror = engine::anim::StringToHash(zombie_anim::kMirror);
constexpr int kAttackMirror = engine::anim::StringToHash(zombie_anim::kAttackMirror);
constexpr int kHitMirror = engine::anim::StringToHash(zombie_anim::kHitMirror);
constexpr int kAttack = engine::anim::StringToHash(zombie_anim::kAttack);
constexpr int kHit = engine::anim::StringToHash(zombie_anim::kHit);

// Unit vector pointing from the first position to the second. Points closer than 1e-5 give zero,
// which avoids a division by a near-zero length and makes the resulting push zero too.
glm::vec3 AwayFrom(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    return len > 1e-5f ? d / len : glm::vec3(0.0f);
}

glm::vec3 PositionOf(const DamagerData& d) {
    const engine::GameObject* go = d.damager.Get();
    return go ? go->transform().position() : glm::vec3(0.0f);
}
} // namespace

VARN::Toolkit::Random& Zombie::Rng() {
    return rng ? *rng : VARN::Toolkit::SharedRandom::Generator();
}

double Zombie::Now() const {
    return scene().clock().time();
}

// A negative EndStunnedTime means no stun is set; otherwise the stun ends by itself once the clock
// reaches that time.
bool Zombie::Stunned() const {
    return EndStunnedTime > 0.0 && Now() < EndStunnedTime;
}

// With 3 variants the result is 0, 0.5 or 1.
float Zombie::GetAnimRatio(int animCount) {
    return DrawAnimRatio(Rng(), animCount);
}

void Zombie::Setup(float hpRatio, engine::GameObject* target) {
    subs_.Clear();
    dead_ = false;

    // 1. Health from the template's own value, so a reused zombie is not multiplied twice.
    Damageable* hp = damageable.Get();
    int totalHp = 1;
    if (hp != nullptr) {
        if (baseInitHp_ < 0) {
            baseInitHp_ = hp->InitHp();
        }
        totalHp = std::max(1, static_cast<int>(static_cast<float>(baseInitHp_) * hpRatio));
        hp->SetInitHp(totalHp);
    }

    // 2. Random uniform scale.
    transform().SetLocalScale(glm::vec3(UniformRange(Rng(), randomScaleMinMax.x, randomScaleMinMax.y)));

    // 3. Body parts, in this spawn's outfit.
    if (ZombieLook* l = look.Get()) {
        l->Dress();
    }
    for (const auto& h : bodyParts) {
        ZombieBodyPart* part = h.Get();
        if (part == nullptr) {
            continue;
        }
        part->rng = rng;
        part->Setup(meshBakerSkinnedMesh.Get(), totalHp, bodyPartsCommonConf);
        part->AnimMode(true);
        if (Damageable* pd = part->damageable()) {
            subs_ += pd->onHit.Subscribe([this](const VARN::Damageable::DamageableHitData& hit) {
                if (Damageable* own = damageable.Get()) {
                    own->TakeDamages(hit.initialDamage, hit.damager);
                }
            });
        }
        subs_ += part->onPartDestroyed.Subscribe(
            [this](ZombieBodyPart& p, const DamagerData& killer) { OnPartDestroyed(p, killer); });
    }

    // 4. Own health and culling.
    if (hp != nullptr) {
        subs_ += hp->onHit.Subscribe([this](const VARN::Damageable::DamageableHitData& hit) { OnHit(hit); });
        subs_ +=
            hp->onDie.Subscribe([this](const VARN::Damageable::DamageableDieData& e) { OnDeath(e.killer); });
    }
    if (ZombieCulling* c = culling.Get()) {
        subs_ += c->onStateChange.Subscribe([this] { RefreshDisplayMode(); });
    }

    // 5. Animator.
    if (engine::anim::Animator* a = anim.Get()) {
        a->keepStateOnDisable = true;
        a->Play(zombie_anim::kIdleToRun, -1, static_cast<float>(Rng().NextDouble()));
        a->SetEnabled(true);
        a->SetFloat(kWalkAnim, GetAnimRatio(walkAnimCount), "WalkAnim");
        a->SetFloat(kIdleAnim, GetAnimRatio(idleAnimCount), "IdleAnim");
        a->SetBool(kMirror, Rng().NextDouble() >= 0.5, "Mirror");
    }

    // 6. Physics on.
    if (engine::Rigidbody* rb = mainBody.Get()) {
        rb->SetKinematic(false);
        rb->SetVelocity(glm::vec3(0.0f));
    }
    if (engine::Collider* c = mainCollider.Get()) {
        c->SetEnabled(true);
    }

    // 7. Attack.
    if (ZombieAttack* atk = zombieAttack.Get()) {
        subs_ += atk->onAttackStart.Subscribe([this] {
            if (engine::anim::Animator* a = anim.Get()) {
                a->SetBool(kAttackMirror, Rng().NextDouble() >= 0.5, "AttackMirror");
                a->SetFloat(kAttackAnim, GetAnimRatio(attackAnimCount), "AttackAnim");
                a->SetTrigger(kAttack, "Attack");
            }
        });
        atk->Setup(target);
    }

    // 8. Target: the main camera's node when none is given.
    if (target == nullptr) {
        if (const engine::render::Camera* cam = engine::render::RenderWorld::Of(scene()).mainCamera()) {
            target = &cam->gameObject();
        }
    }
    moveTarget_ = target ? target->handle() : engine::Handle<engine::GameObject>{};

    // 9. Moan loop (it plays in the full mode).
    if (engine::audio::AudioSource* src = audioZombieMoan.Get(); src && !sfxZombieMoans.empty()) {
        src->SetClip(sfxZombieMoans[VARN::Toolkit::CosmeticRandom::Index(sfxZombieMoans.size())]);
        src->SetLoop(true);
    }
    RefreshDisplayMode();
}

void Zombie::CreateBodyParts() {
    std::vector<engine::Rigidbody*> bodies;
    gameObject().GetComponentsInChildren(bodies, true);
    for (engine::Rigidbody* rb : bodies) {
        engine::GameObject& go = rb->gameObject();
        // The zombie's own object holds the main body, not a part. Skipping objects that already
        // have a part lets the method run again without adding a second one.
        if (&go == &gameObject() || go.GetComponent<ZombieBodyPart>() != nullptr) {
            continue;
        }
        auto* part = go.AddComponent<ZombieBodyPart>();
        part->body = rb->handle<engine::Rigidbody>();
        part->collider = engine::Handle<engine::Collider>::From(go.GetComponent<engine::Collider>());
    }
    RefreshBodyParts();
}

void Zombie::RefreshBodyParts() {
    std::vector<ZombieBodyPart*> parts;
    gameObject().GetComponentsInChildren(parts, true);
    // The list is rebuilt from the hierarchy, so entries for parts that no longer exist disappear
    // and none is listed twice.
    bodyParts.clear();
    for (ZombieBodyPart* p : parts) {
        bodyParts.push_back(p->handle<ZombieBodyPart>());
    }
}

// With a health component, death comes back through its onDie event to OnDeath, which needs the
// subscription made in Setup. Without one, OnDeath is called directly with an empty killer record.
void Zombie::Kill() {
    if (Damageable* hp = damageable.Get()) {
        hp->Kill();
    } else {
        OnDeath({});
    }
}

void Zombie::OnHit(const VARN::Damageable::DamageableHitData& hit) {
    // Must be set before RefreshDisplayMode below, which uses it to decide whether the full mode
    // is forced.
    lastHitTime = Now();
    if (engine::Rigidbody* rb = mainBody.Get()) {
        const glm::vec3 dir = AwayFrom(PositionOf(hit.damager), transform().position());
        rb->AddForce(dir * hitPushBackImpulse, engine::ForceMode::Impulse);
    }
    // A new hit restarts the stun and does not add to it: with 0.3 seconds, hits at 10.0 and 10.2
    // end it at 10.5.
    EndStunnedTime = Now() + static_cast<double>(hitStunDuration);
    hitForcePending_ = true;
    RefreshDisplayMode();
    if (ZombieAttack* atk = zombieAttack.Get()) {
        // Breaks off a swing in progress and starts a new cooldown, so a zombie hit before its
        // blow lands deals no damage with it.
        atk->CancelAttack();
    }
    if (engine::anim::Animator* a = anim.Get()) {
        a->SetBool(kHitMirror, Rng().NextDouble() >= 0.5, "HitMirror");
        a->SetTrigger(kHit, "Hit");
    }
}

void Zombie::OnPartDestroyed(ZombieBodyPart& part, const DamagerData& killer) {
    // Added on top of the damage that the part's onHit subscription forwards.
    if (Damageable* own = damageable.Get()) {
        own->TakeDamages(part.destroyAddDamages, killer);
    }
    engine::GameObject* container = tHeadshotContainer.Get();
    if (part.type == ZombieBodyPartType::HEAD && uiHeadshotTemplate != nullptr && container != nullptr) {
        VARN::Toolkit::Pooling::PoolsManager::InstantiateTemplate<engine::GameObject>(
            scene(), *uiHeadshotTemplate, container);
    }
}

void Zombie::OnDeath(const DamagerData& killer) {
    // An explicit Kill on a dead zombie raises the health's death again; a zombie dies once.
    if (dead_) {
        return;
    }
    // Set before the calls below: ApplyDisplayMode reads it to keep the animator off, and
    // SetPartsDetect to leave the ragdoll parts alone.
    dead_ = true;
    SetAnimatorOn(false);
    if (engine::Rigidbody* rb = mainBody.Get()) {
        rb->SetKinematic(true);
    }
    if (engine::Collider* c = mainCollider.Get()) {
        c->SetEnabled(false);
    }
    for (const auto& h : bodyParts) {
        if (ZombieBodyPart* p = h.Get()) {
            // A zombie seen from afar may have its parts at AnimMode(false) from SetPartsDetect,
            // so all are put back to true before the first one turns into a ragdoll.
            p->AnimMode(true);
        }
    }
    const glm::vec3 dir = AwayFrom(PositionOf(killer), transform().position());
    // All parts get the same push. With killForceBase 2 and an extraForceAddRatio of 0.5 its
    // length is 3.
    const glm::vec3 push = dir * killForceBase * (1.0f + killer.extraForceAddRatio);
    for (const auto& h : bodyParts) {
        if (ZombieBodyPart* p = h.Get()) {
            p->RagdollMode(push);
        }
    }
    // Listeners run with IsDead() already true and the parts already in ragdoll mode, and before
    // the release is scheduled.
    onDie.Invoke(*this);
    releaseSeq_ = StartSequence(ReleaseLater());
    RefreshDisplayMode();
    // Has to follow the refresh, because applying the full mode starts the moan.
    SetMoan(false);
}

engine::Task Zombie::ReleaseLater() {
    co_await engine::WaitSeconds(destroyDelay);
    // Cleared before the release, since the object belongs to the pool afterwards and may be
    // handed out again.
    releaseSeq_ = {};
    VARN::Toolkit::Pooling::PoolsManager::ReleaseObject(&gameObject());
}

void Zombie::RefreshDisplayMode() {
    // Changes arriving before the first frame are merged into one flag. Update resolves them with
    // the state valid at that moment, so intermediate states are not applied.
    if (!firstAnimFrameDone) {
        pendingCullStateChange = true;
        return;
    }
    // A zombie without a culling component is treated as near and visible.
    const CullingState state = culling ? culling->State() : CullingState::VISIBLE_NEAR;
    ApplyDisplayMode(ChooseDisplayMode(dead_, Now(), lastHitTime, forceDefaultModeDuration, state));
}

void Zombie::SetAnimatorOn(bool on) {
    if (engine::anim::Animator* a = anim.Get()) {
        a->SetEnabled(on);
    }
}

void Zombie::SetPartsDetect(bool detect) {
    // After death the parts are in ragdoll mode, and a display change must not call AnimMode on
    // them again.
    if (dead_) {
        return;
    }
    for (const auto& h : bodyParts) {
        if (ZombieBodyPart* p = h.Get()) {
            p->AnimMode(detect);
        }
    }
}

void Zombie::SetMoan(bool playing) {
    engine::audio::AudioSource* src = audioZombieMoan.Get();
    if (src == nullptr || src->clip() == nullptr) {
        return;
    }
    // A refresh can apply the full mode repeatedly; the isPlaying check keeps that from restarting
    // the loop.
    if (playing && !src->isPlaying()) {
        src->Play();
    } else if (!playing) {
        src->Stop();
    }
}

void Zombie::ApplyDisplayMode(ZombieDisplayMode mode) {
    mode_ = mode;
    const auto renderMode = mode == ZombieDisplayMode::Full     ? StaticRendererFromSkinned::Mode::SKINNED
                            : mode == ZombieDisplayMode::Hidden ? StaticRendererFromSkinned::Mode::HIDDEN
                                                                : StaticRendererFromSkinned::Mode::STATIC;
    // The animator stays on in the static modes for now; Update turns it off for a far zombie once
    // the static renderers are ready. The dead_ test keeps it from moving the ragdoll's bones.
    SetAnimatorOn(mode != ZombieDisplayMode::Hidden && !dead_);
    if (engine::anim::LODGroup* lod = lodGroup.Get()) {
        lod->SetEnabled(mode != ZombieDisplayMode::Hidden);
    }
    for (const auto& h : staticFromSkinned) {
        if (StaticRendererFromSkinned* s = h.Get()) {
            s->SetMode(renderMode);
        }
    }
    SetPartsDetect(mode == ZombieDisplayMode::Full);
    // Modes other than Full and StaticFar leave the moan as it was.
    if (mode == ZombieDisplayMode::Full) {
        SetMoan(true);
    } else if (mode == ZombieDisplayMode::StaticFar) {
        SetMoan(false);
    }
}

void Zombie::Update() {
    if (!firstAnimFrameDone) {
        firstAnimFrameDone = true;
        // The refresh below reads the current state, so it also covers whatever was pending.
        pendingCullStateChange = false;
        RefreshDisplayMode();
    } else if (pendingCullStateChange) {
        pendingCullStateChange = false;
        RefreshDisplayMode();
    }
    const bool forced = FullModeForced(dead_, Now(), lastHitTime, forceDefaultModeDuration);
    // The forced full mode of a hit ends by time, not by a culling change: look again then.
    if (!forced && hitForcePending_) {
        // Cleared first so that one run of hits causes one refresh, not one in every frame after
        // it.
        hitForcePending_ = false;
        RefreshDisplayMode();
    }
    engine::anim::Animator* a = anim.Get();
    if (!forced && culling && culling->State() == CullingState::VISIBLE_FAR && a && a->enabled()) {
        // Renderers that are gone count as ready, and so does an empty list. Turning the animator
        // off sooner would freeze the pose before the static meshes are there to replace it.
        const bool ready = std::all_of(staticFromSkinned.begin(), staticFromSkinned.end(), [](const auto& h) {
            const StaticRendererFromSkinned* s = h.Get();
            return s == nullptr || s->StaticReady();
        });
        if (ready) {
            a->SetEnabled(false);
            if (engine::anim::LODGroup* lod = lodGroup.Get()) {
                lod->SetEnabled(false);
            }
        }
    }
    const engine::Rigidbody* rb = mainBody.Get();
    const float target = rb ? glm::length(rb->velocity()) * walkAnimSpeedRatio : 0.0f;
    // Updated even while the animator is off, so the blend continues from a current value when it
    // is turned on again.
    lastWalkSpeed = SmoothTowards(lastWalkSpeed, target, 0.2f, scene().clock().deltaTime());
    if (a != nullptr && a->enabled()) {
        a->SetFloat(kWalkSpeed, lastWalkSpeed, "WalkSpeed");
    }
}

void Zombie::FixedUpdate() {
    engine::GameObject* target = moveTarget_.Get();
    engine::Rigidbody* rb = mainBody.Get();
    // A stunned zombie is left to physics, so steering does not cancel the push-back impulse given
    // in OnHit.
    if (!canMove || dead_ || target == nullptr || rb == nullptr || Stunned()) {
        return;
    }
    const glm::vec3 pos = transform().position();
    engine::RaycastHit hit;
    // The ray starts 0.1 above the position and is 1.5 long, so it finds ground down to 1.4 below.
    // Starting slightly higher keeps it from beginning inside the surface the zombie stands on.
    const bool grounded = engine::PhysicsWorld::Get(scene()).Raycast(
        pos + glm::vec3(0.0f, 0.1f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), hit, 1.5f, groundLayer,
        engine::QueryTriggers::Ignore);

    SteeringInput in;
    in.position = pos;
    in.target = target->transform().position();
    in.groundNormal = GroundNormalOrUp(grounded, hit.normal, maxSlopeAngle);
    in.velocity = rb->velocity();
    in.moveSpeed = moveSpeed;
    in.moveTargetDist = moveTargetDist;
    in.stopDistance = stopDistance;
    const SteeringOutput out = ComputeSteering(in);
    if (out.velocityChange != glm::vec3(0.0f)) {
        rb->AddForce(out.velocityChange, engine::ForceMode::VelocityChange);
    }
    // Turning moves the transform, which makes the next query of any zombie re-sync the whole
    // physics world: the turn waits for LateUpdate, after every zombie's probe of this frame.
    // A zombie already looking that way (within 0.5 degree) is left alone.
    if (out.turn && glm::dot(transform().forward(), out.direction) < 0.99996f) {
        pendingLook_ = out.direction;
        hasPendingLook_ = true;
    }
}

void Zombie::LateUpdate() {
    if (hasPendingLook_) {
        hasPendingLook_ = false;
        // The zombie may have died since the physics step; the turn is then dropped, with its flag
        // cleared.
        if (!dead_) {
            transform().SetRotation(engine::LookRotation(pendingLook_, glm::vec3(0.0f, 1.0f, 0.0f)));
        }
    }
}

// Returns the per-life state to its starting values. baseInitHp_ is left out on purpose: it holds
// the template's health, and reading it again after a Setup would return the multiplied value.
void Zombie::OnReset() {
    if (!authoredTaken_) {
        authoredCanMove_ = canMove;
        authoredTaken_ = true;
    }
    canMove = authoredCanMove_;
    dead_ = false;
    hasPendingLook_ = false;
    // Far enough in the past that a new life does not count as recently hit.
    lastHitTime = -FLT_MAX;
    EndStunnedTime = -1.0;
    firstAnimFrameDone = false;
    pendingCullStateChange = false;
    hitForcePending_ = false;
    lastWalkSpeed = 0.0f;
    releaseSeq_ = {};
    mode_ = ZombieDisplayMode::Full;
}

void Zombie::OnRelease() {
    // Cuts the links to parts, health, culling and attack, so their events do not reach a zombie
    // resting in the pool.
    subs_.Clear();
    moveTarget_.Reset();
}

} // namespace horde

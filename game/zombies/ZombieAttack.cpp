#include "game/zombies/ZombieAttack.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/Impulse.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/toolkit/random/CosmeticRandom.h"
#include "game/toolkit/random/SharedRandom.h"

namespace horde {

using VARN::Damageable::Damageable;

void ZombieAttack::Awake() {
    ownDamageable_ = engine::Handle<Damageable>::From(GetComponent<Damageable>());
}

void ZombieAttack::Setup(engine::GameObject* target) {
    forcedTargetDamageable_ =
        engine::Handle<Damageable>::From(target ? target->GetComponent<Damageable>() : nullptr);
    // A target without a Damageable does not count as forced, so Update falls back to the overlap
    // search.
    forcedTargetTransorm_ = forcedTargetDamageable_ ? target->handle() : engine::Handle<engine::GameObject>{};
    targetDamageable_.Reset();
}

float ZombieAttack::GetNextAttackCooldown() {
    return VARN::Toolkit::SharedRandom::MinMax(attackCooldown.x, attackCooldown.y);
}

void ZombieAttack::CancelAttack() {
    if (attackRoutine_.value != 0) {
        StopSequence(attackRoutine_);
        attackRoutine_ = {};
    }
    // The cooldown restarts even when no attack was running. Cancelled at time 10 with a drawn
    // cooldown of 2, the next attack comes after 12.
    nextAttackTime_ = scene().clock().time() + GetNextAttackCooldown();
}

bool ZombieAttack::CheckForTarget(engine::GameObject*& node) {
    const int n = engine::PhysicsWorld::Get(scene()).OverlapSphereNonAlloc(
        transform().position(), attackDistance, overlap_, targetLayer, engine::QueryTriggers::Collide);
    node = n > 0 ? &overlap_[0]->gameObject() : nullptr;
    return node != nullptr;
}

void ZombieAttack::TryAttack() {
    if (!canAttack || scene().clock().time() <= nextAttackTime_ || attackRoutine_.value != 0) {
        return;
    }
    attackRoutine_ = StartSequence(AttackSequence());
}

void ZombieAttack::Update() {
    const Damageable* own = ownDamageable_.Get();
    if (own != nullptr && !own->Alive()) {
        return;
    }
    if (forcedTargetDamageable_) {
        const engine::GameObject* t = forcedTargetTransorm_.Get();
        const bool inReach =
            t && glm::length(t->transform().position() - transform().position()) < attackDistance;
        // Leaving the reach empties the target, and an attack already under way sees this when its
        // delay ends.
        targetDamageable_ = inReach ? forcedTargetDamageable_ : engine::Handle<Damageable>{};
    } else {
        engine::GameObject* node = nullptr;
        if (!CheckForTarget(node)) {
            targetDamageable_.Reset();
        } else if (!targetDamageable_ || &targetDamageable_->gameObject() != node) {
            if (Damageable* d = node->GetComponent<Damageable>()) {
                targetDamageable_ = d->handle<Damageable>();
            }
        }
    }
    if (targetDamageable_) {
        TryAttack();
    }
}

void ZombieAttack::PlayAttackSound() {
    engine::audio::AudioSource* src = audioZombieAttacks.Get();
    if (src == nullptr || sfxZombieAttacks.empty()) {
        return;
    }
    const engine::audio::AudioClipPtr& clip =
        sfxZombieAttacks[VARN::Toolkit::CosmeticRandom::Index(sfxZombieAttacks.size())];
    if (!clip) {
        return;
    }
    src->SetClip(clip);
    src->SetLoop(false);
    src->SetPitch(VARN::Toolkit::CosmeticRandom::MinMax(0.75f, 1.2f));
    src->Play();
}

engine::Task ZombieAttack::AttackSequence() {
    onAttackStart.Invoke();
    PlayAttackSound();
    // The longer of the two times counts: a cooldown of 0.2 with a hit delay of 0.5 blocks the
    // next attack for 0.5 seconds, measured from the start of this one.
    nextAttackTime_ = scene().clock().time() + std::max(GetNextAttackCooldown(), attackHitDelay);
    co_await engine::WaitSeconds(attackHitDelay);
    // Read after the wait, not before, so a target that got out of reach in the meantime takes no
    // damage.
    if (Damageable* target = targetDamageable_.Get()) {
        VARN::Damageable::DamagerData from;
        from.damager = gameObject().handle();
        target->TakeDamages(damage, from);
        ShakeTarget(target->transform().position() - transform().position(), 0.0f, 0.0f, 0.0f);
    }
    // Without this TryAttack would refuse all further attacks.
    attackRoutine_ = {};
}

void ZombieAttack::ShakeTarget(const glm::vec3& direction, float /*amplitude*/, float /*frequency*/,
                               float /*duration*/) {
    engine::camera::ImpulseSource* src = impulseSource.Get();
    if (src == nullptr) {
        return;
    }
    const float len = glm::length(direction);
    // The direction is normalised and reversed, so the impulse points from the target back to the
    // zombie with length 0.065 at any distance. Coinciding positions give zero instead of a
    // division by zero.
    src->GenerateImpulse(len > 1e-5f ? direction / len * -0.065f : glm::vec3(0.0f));
}

void ZombieAttack::OnReset() {
    if (!authoredTaken_) {
        authoredCanAttack_ = canAttack;
        authoredTaken_ = true;
    }
    canAttack = authoredCanAttack_;
    // An id left from the previous life would keep TryAttack blocked.
    attackRoutine_ = {};
    // No cooldown is carried over, so a reused zombie can attack as soon as it has a target.
    nextAttackTime_ = 0.0;
    targetDamageable_.Reset();
}

} // namespace horde

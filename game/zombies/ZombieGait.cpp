#include "game/zombies/ZombieGait.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/zombies/Zombie.h"

#include <algorithm>
#include <cmath>

namespace horde {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kLurchTime = 0.33f; // seconds for a hit's lurch to fade

glm::quat AboutX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Arm pitch through a blow, from 0 to 1: raised by the first 55 %, slammed down past rest by
// 75 % (about when the hit lands), back to rest at the end. Negative pitch raises the arms.
float AttackPitch(float t, float raise, float slam) {
    if (t <= 0.0f || t >= 1.0f) {
        return 0.0f;
    }
    if (t < 0.55f) {
        return -raise * SmoothStep(t / 0.55f);
    }
    if (t < 0.75f) {
        return -raise + (raise + slam) * SmoothStep((t - 0.55f) / 0.2f);
    }
    return slam * (1.0f - SmoothStep((t - 0.75f) / 0.25f));
}
} // namespace

void ZombieGait::Capture(engine::GameObject& bone, Bone& b) {
    b.bone = bone.handle();
    b.restPosition = bone.transform().localPosition();
    b.restRotation = bone.transform().localRotation();
}

void ZombieGait::AddLimb(engine::GameObject& bone, const glm::vec3& pivot, float side, bool leg) {
    Bone b;
    Capture(bone, b);
    b.pivot = pivot;
    b.side = side;
    b.kind = leg ? Bone::Kind::Leg : Bone::Kind::Arm;
    bones_.push_back(b);
}

void ZombieGait::AddUpperBody(engine::GameObject& bone) {
    Bone b;
    Capture(bone, b);
    b.kind = Bone::Kind::Upper;
    bones_.push_back(b);
}

float ZombieGait::AttackProgress(const engine::anim::Animator* animator) const {
    if (animator == nullptr || !animator->isActiveAndEnabled() || animator->layerCount() == 0) {
        return 0.0f;
    }
    const engine::anim::AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
    if (!info.IsName("Attack")) {
        return 0.0f;
    }
    return std::clamp(info.normalizedTime, 0.0f, 1.0f);
}

void ZombieGait::LateUpdate() {
    const Zombie* z = zombie.Get();
    if (z == nullptr || z->IsDead() || z->displayMode() != ZombieDisplayMode::Full) {
        return;
    }
    const engine::Rigidbody* rb = z->mainBody.Get();
    const glm::vec3 v = rb ? rb->velocity() : glm::vec3(0.0f);
    const float speed = glm::length(glm::vec2(v.x, v.z));
    const float dt = scene().clock().deltaTime();
    phase_ = std::fmod(phase_ + speed / std::max(def.stride, 0.1f) * dt * kTwoPi, kTwoPi);
    // Standing still lets the limbs settle back to their rest pose.
    const float amount = std::clamp(speed, 0.0f, 1.0f);
    const float s = std::sin(phase_);
    attack_ = AttackProgress(z->anim.Get());
    const float sinceHit = static_cast<float>(scene().clock().time() - z->lastHitTime);
    const float lurch = sinceHit >= 0.0f && sinceHit < kLurchTime ? 1.0f - sinceHit / kLurchTime : 0.0f;

    // The upper body about the hips: leaning into the walk and into a blow, thrown back by a hit,
    // rolling with the step.
    const float leanDeg =
        def.lean * amount + 8.0f * std::sin(attack_ * 3.1415926f) - def.hitLurch * lurch * lurch;
    const glm::quat upper =
        glm::angleAxis(glm::radians(def.sway * s * amount), glm::vec3(0.0f, 0.0f, 1.0f)) * AboutX(leanDeg);
    const glm::vec3 bob(0.0f, def.bob * std::abs(s) * amount, 0.0f);
    const float armPitch = AttackPitch(attack_, def.attackRaise, def.attackSlam);

    for (const Bone& b : bones_) {
        engine::GameObject* bone = b.bone.Get();
        if (bone == nullptr) {
            continue;
        }
        glm::vec3 position = b.restPosition;
        glm::quat rotation = b.restRotation;
        if (b.kind != Bone::Kind::Upper) {
            float swing = 0.0f;
            if (b.kind == Bone::Kind::Leg) {
                const float limp = b.side < 0.0f ? 1.0f - std::clamp(def.limp, 0.0f, 1.0f) : 1.0f;
                swing = def.legSwing * b.side * s * amount * limp;
            } else {
                // The arms swing against the legs, less while a blow takes them over.
                swing =
                    -def.armSwing * b.side * s * amount * (1.0f - std::min(1.0f, attack_ * 4.0f)) + armPitch;
            }
            const glm::quat r = AboutX(swing);
            position = b.pivot + r * (position - b.pivot);
            rotation = r * rotation;
        }
        if (b.kind != Bone::Kind::Leg) {
            position = hips + upper * (position - hips);
            rotation = upper * rotation;
        }
        bone->transform().SetLocalPosition(position + bob);
        bone->transform().SetLocalRotation(rotation);
    }
}

} // namespace horde

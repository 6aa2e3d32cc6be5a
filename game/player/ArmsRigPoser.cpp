#include "game/player/ArmsRigPoser.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Easing.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/weapons/WeaponAnimSettings.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace horde {

using engine::anim::AnimatorParameterType;
using engine::anim::StringToHash;

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr int kGaitParam = StringToHash("Gait");
constexpr int kGrenadeWeightParam = StringToHash("GrenadeWeight");
constexpr int kEquip = StringToHash("Equip");
constexpr int kEquipOverride = StringToHash("Equip_Override");
constexpr int kUnEquip = StringToHash("UnEquip");
constexpr int kReloadTac = StringToHash("Reload_Tac");
constexpr int kReloadEmpty = StringToHash("Reload_Empty");
constexpr int kReloadStart = StringToHash("Reload_Start");
constexpr int kReloadLoop = StringToHash("Reload_Loop");
constexpr int kReloadEnd = StringToHash("Reload_End");
constexpr int kHolster = StringToHash("Holster");
constexpr int kHolsteredIdle = StringToHash("HolsteredIdle");
constexpr int kUnholster = StringToHash("Unholster");
constexpr int kThrow = StringToHash("Throw");

const WeaponAnimSettings& DefaultSettings() {
    static const WeaponAnimSettings s;
    return s;
}

// Maps a state's time to 0..1. A looping state keeps the fraction, so 2.25 gives 0.25; a one-shot
// state is clamped, so once finished it holds its end value of 1.
float Phase(const engine::anim::AnimatorStateInfo& info) {
    const float t = info.normalizedTime;
    return info.loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
}

int LayerNamed(const engine::anim::Animator& a, std::string_view name) {
    const auto& ctrl = a.runtimeController();
    if (!ctrl) {
        return -1;
    }
    const auto& layers = ctrl->layers();
    // The second bound keeps the index valid for the animator too, should it have fewer layers
    // than its controller lists. Callers treat -1 as a layer that plays nothing.
    for (size_t i = 0; i < layers.size() && static_cast<int>(i) < a.layerCount(); ++i) {
        if (layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

glm::quat Euler(const glm::vec3& degrees) {
    return glm::quat(glm::radians(degrees));
}

// Where the left hand carries the grenade through the throw clip (0..1, the release at 0.45),
// in the skeleton root's frame: up from below the view, drawn back beside the head, thrown
// forward and up, then down out of the view. Between keys the motion eases.
struct ThrowKey {
    float t;
    glm::vec3 position;
    glm::vec3 rotation;
};
constexpr ThrowKey kThrowPath[] = {
    {0.00f, {-0.10f, -0.42f, 0.24f}, {40.0f, 0.0f, 0.0f}},
    {0.16f, {-0.10f, -0.14f, 0.32f}, {10.0f, 10.0f, 0.0f}},
    {0.34f, {-0.09f, -0.06f, 0.27f}, {-30.0f, 10.0f, 10.0f}},
    {0.45f, {0.0f, 0.0f, 0.45f}, {-10.0f, 0.0f, 0.0f}},
    {0.62f, {0.03f, -0.16f, 0.42f}, {35.0f, -10.0f, 0.0f}},
    {1.00f, {-0.08f, -0.42f, 0.24f}, {50.0f, 0.0f, 0.0f}},
};

engine::anim::Pose ThrowHold(float t) {
    const size_t n = std::size(kThrowPath);
    size_t i = 0;
    while (i + 2 < n && t > kThrowPath[i + 1].t) {
        ++i;
    }
    const ThrowKey& a = kThrowPath[i];
    const ThrowKey& b = kThrowPath[i + 1];
    const float k = engine::anim::Ease(engine::anim::EaseType::InOutSine,
                                       std::clamp((t - a.t) / std::max(b.t - a.t, 1e-4f), 0.0f, 1.0f));
    return {glm::mix(a.position, b.position, k), glm::slerp(Euler(a.rotation), Euler(b.rotation), k),
            glm::vec3(1.0f)};
}
} // namespace

const engine::anim::Pose& ArmsRigPoser::GrenadeInHand() {
    // The grenade on the fingers: forward of the wrist and a little below the palm.
    static const engine::anim::Pose kInHand{
        {0.0f, -0.035f, 0.085f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f)};
    return kInHand;
}

// Loads the chain's current world poses into the shared ik_ data, solves, and writes back
// rotations only, so the bones keep their lengths. A failed solve leaves the arm as it was. Pose
// checks skeletonRoot before calling this.
void ArmsRigPoser::PoseChain(const IKTransforms& chain, const glm::vec3& hint,
                             const engine::anim::Pose& target) {
    if (!chain.valid()) {
        return;
    }
    ik_.root = engine::anim::WorldPose(chain.root->transform());
    ik_.mid = engine::anim::WorldPose(chain.mid->transform());
    ik_.tip = engine::anim::WorldPose(chain.tip->transform());
    ik_.target = target;
    // The hint is given in the skeleton root's space and has to match the world space of the other
    // solver inputs.
    ik_.hint = bones_.skeletonRoot->transform().TransformPoint(hint);
    ik_.hasHint = true;
    if (engine::anim::SolveTwoBoneIK(ik_)) {
        // Parents are written before children, because turning a parent afterwards would carry the
        // child's world rotation along with it.
        chain.root->transform().SetRotation(ik_.root.rotation);
        chain.mid->transform().SetRotation(ik_.mid.rotation);
        chain.tip->transform().SetRotation(ik_.tip.rotation);
    }
}

void ArmsRigPoser::Pose(engine::anim::Animator* animator, const WeaponAnimSettings* settings,
                        const glm::quat& animatedOffset, float dt) {
    if (bones_.skeletonRoot == nullptr || bones_.weaponBone == nullptr) {
        return;
    }
    const ArmsRigMotionDef& m = def_.motion;
    const float step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    time_ += step;

    float gait = 0.0f;
    float lowered = 0.0f;
    float reload = 0.0f;
    bool throwing = false;
    if (animator != nullptr && animator->hasController()) {
        if (animator->HasParameterOfType(kGaitParam, AnimatorParameterType::Float)) {
            gait = std::clamp(animator->GetFloat("Gait"), 0.0f, 1.0f);
        }
        const engine::anim::AnimatorStateInfo base = animator->GetCurrentStateInfo(0);
        const float p = Phase(base);
        if (base.hash == kEquip || base.hash == kEquipOverride) {
            lowered = 1.0f - engine::anim::Ease(engine::anim::EaseType::OutCubic, p);
        } else if (base.hash == kUnEquip) {
            lowered = engine::anim::Ease(engine::anim::EaseType::InOutSine, p);
        } else if (base.hash == kReloadTac || base.hash == kReloadEmpty) {
            reload = std::sin(p * kTwoPi * 0.5f);
        } else if (base.hash == kReloadStart) {
            reload = engine::anim::Ease(engine::anim::EaseType::OutSine, p);
        } else if (base.hash == kReloadLoop) {
            reload = 1.0f;
        } else if (base.hash == kReloadEnd) {
            reload = 1.0f - engine::anim::Ease(engine::anim::EaseType::InSine, p);
        }
        if (const int holster = LayerNamed(*animator, "Holster"); holster >= 0) {
            const engine::anim::AnimatorStateInfo h = animator->GetCurrentStateInfo(holster);
            if (h.hash == kHolster) {
                lowered = std::max(lowered, engine::anim::Ease(engine::anim::EaseType::InOutSine, Phase(h)));
            } else if (h.hash == kHolsteredIdle) {
                lowered = 1.0f;
            } else if (h.hash == kUnholster) {
                lowered =
                    std::max(lowered, 1.0f - engine::anim::Ease(engine::anim::EaseType::OutCubic, Phase(h)));
            }
        }
        if (const int grenade = LayerNamed(*animator, "Grenade"); grenade >= 0) {
            const engine::anim::AnimatorStateInfo g = animator->GetCurrentStateInfo(grenade);
            throwing = g.hash == kThrow;
            if (throwing) {
                throw_ = Phase(g);
            }
        }
    }
    // "GrenadeWeight" eases in and out with the throw, as a clip's curve would.
    const float k = std::clamp(m.grenadeBlendSpeed * step, 0.0f, 1.0f);
    grenade_ += ((throwing ? 1.0f : 0.0f) - grenade_) * k;
    if (animator != nullptr &&
        animator->HasParameterOfType(kGrenadeWeightParam, AnimatorParameterType::Float)) {
        animator->SetFloat(kGrenadeWeightParam, grenade_);
    }
    lowered_ = std::max(lowered, grenade_);
    reload_ = reload;

    // The shoulders back at their rest, as a clip would put them each frame: the procedural pass
    // offsets them afterwards, and those offsets must not pile up from frame to frame.
    if (bones_.rightHand.root != nullptr) {
        bones_.rightHand.root->transform().SetLocalPosition(def_.right.shoulder);
    }
    if (bones_.leftHand.root != nullptr) {
        bones_.leftHand.root->transform().SetLocalPosition(def_.left.shoulder);
    }

    // The weapon bone.
    engine::Transform& weapon = bones_.weaponBone->transform();
    const glm::quat rest = glm::inverse(animatedOffset);
    weapon.SetLocalPosition(def_.weaponBone + m.loweredOffset * lowered_ + m.reloadOffset * reload_);
    weapon.SetLocalRotation(
        glm::normalize(Euler(m.loweredRotation * lowered_ + m.reloadRotation * reload_) * rest));

    // The additive bone: breathing, and the walk's bob (two steps per walk period).
    if (bones_.weaponBoneAdditive != nullptr) {
        const float breath = m.idlePeriod > 0.0f ? std::sin(time_ * kTwoPi / m.idlePeriod) : 0.0f;
        const float breath2 = m.idlePeriod > 0.0f ? std::sin(time_ * 2.0f * kTwoPi / m.idlePeriod) : 0.0f;
        if (m.walkPeriod > 0.0f) {
            walkPhase_ = std::fmod(walkPhase_ + step / m.walkPeriod, 1.0f);
        }
        const float side = std::sin(walkPhase_ * kTwoPi);
        const float bounce = std::abs(std::sin(walkPhase_ * kTwoPi)) * 2.0f - 1.0f;
        const glm::vec3 sway(m.idleSway.x * breath2, m.idleSway.y * breath, m.idleSway.z * breath);
        const glm::vec3 swayRot(m.idleSwayRotation.x * breath, m.idleSwayRotation.y * breath2,
                                m.idleSwayRotation.z * breath2);
        const glm::vec3 bob(m.walkBob.x * side, m.walkBob.y * bounce, m.walkBob.z * bounce);
        const glm::vec3 bobRot(m.walkBobRotation.x * bounce, m.walkBobRotation.y * side,
                               m.walkBobRotation.z * side);
        engine::Transform& additive = bones_.weaponBoneAdditive->transform();
        additive.SetLocalPosition(sway * (1.0f - gait) + bob * gait);
        additive.SetLocalRotation(Euler(swayRot * (1.0f - gait) + bobRot * gait));
    }

    // The hands on their grips of the weapon as it is shown (the bone turned by the offset).
    const WeaponAnimSettings& s = settings != nullptr ? *settings : DefaultSettings();
    engine::anim::Pose shown = engine::anim::WorldPose(weapon);
    shown.rotation = glm::normalize(shown.rotation * animatedOffset);
    shown.scale = glm::vec3(1.0f);
    const engine::anim::Pose rightGrip{s.rightGrip.position, Euler(s.rightGrip.rotation), glm::vec3(1.0f)};
    const engine::anim::Pose leftGrip{s.leftGrip.position + m.reloadLeftHand * reload_,
                                      Euler(s.leftGrip.rotation), glm::vec3(1.0f)};
    PoseChain(bones_.rightHand, def_.right.elbowHint, engine::anim::World(shown, rightGrip));
    engine::anim::Pose left = engine::anim::World(shown, leftGrip);
    if (grenade_ > 0.0f) {
        // Through a throw the left hand leaves the weapon for the grenade and carries it.
        engine::anim::Pose root = engine::anim::WorldPose(bones_.skeletonRoot->transform());
        root.scale = glm::vec3(1.0f);
        const engine::anim::Pose hold = engine::anim::World(root, ThrowHold(throw_));
        const engine::anim::Pose wrist =
            engine::anim::World(hold, engine::anim::Relative(GrenadeInHand(), engine::anim::Pose{}));
        left = engine::anim::Lerp(left, wrist, grenade_);
    }
    PoseChain(bones_.leftHand, def_.left.elbowHint, left);
}

} // namespace horde

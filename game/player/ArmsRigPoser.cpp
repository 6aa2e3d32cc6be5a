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
} // namespace

void ArmsRigPoser::PoseChain(const IKTransforms& chain, const glm::vec3& hint,
                             const engine::anim::Pose& target) {
    if (!chain.valid()) {
        return;
    }
    ik_.root = engine::anim::WorldPose(chain.root->transform());
    ik_.mid = engine::anim::WorldPose(chain.mid->transform());
    ik_.tip = engine::anim::WorldPose(chain.tip->transform());
    ik_.target = target;
    ik_.hint = bones_.skeletonRoot->transform().TransformPoint(hint);
    ik_.hasHint = true;
    if (engine::anim::SolveTwoBoneIK(ik_)) {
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
            throwing = animator->GetCurrentStateInfo(grenade).hash == kThrow;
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
    PoseChain(bones_.leftHand, def_.left.elbowHint, engine::anim::World(shown, leftGrip));
}

} // namespace horde

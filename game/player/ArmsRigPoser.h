#pragma once
// Poses the arms rig from the animator's states, the way the arms clips would: the engine's
// clips carry events but no bone curves, so the rig's motion is procedural. Runs every frame
// after the animator stepped and before the weapon pass.
//
//   ArmsRigPoser poser(bones, def);
//   poser.Pose(animator, &weapon->GetWeaponSettings(), animatedOffset, dt);
//
// - The weapon bone sits at its rest pose, lowered while equipping, unequipping, holstered and
//   throwing, dipped and rolled through a reload.
// - The additive bone breathes while idle and bobs with the walk ("Gait").
// - "GrenadeWeight" follows the grenade layer's "Throw" state, so the sway stops while throwing.
// - Each hand is bent onto its grip of the weapon (the settings' grips; defaults without
//   settings); through a reload the left hand leaves its grip towards the magazine, through a
//   throw it carries the grenade up into view, back and forward to the release.
// Without an animator the rig holds its rest pose with the sway. Nothing is allocated.
#include "engine/anim/TwoBoneIK.h"
#include "game/player/FirstPersonRig.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::anim {
class Animator;
}

namespace horde {

struct WeaponAnimSettings;

class ArmsRigPoser {
public:
    ArmsRigPoser() = default;
    ArmsRigPoser(const ArmsRigBones& bones, const ArmsRigDef& def) : bones_(bones), def_(def) {}

    void Pose(engine::anim::Animator* animator, const WeaponAnimSettings* settings,
              const glm::quat& animatedOffset, float dt);

    // 0..1: how far the weapon is lowered, and how far into a reload's dip, after the last Pose.
    float lowered() const { return lowered_; }
    float reload() const { return reload_; }
    float grenadeWeight() const { return grenade_; }
    // 0..1 through the last throw clip.
    float throwPhase() const { return throw_; }
    // Where a held grenade sits relative to the left hand's bone.
    static const engine::anim::Pose& GrenadeInHand();
    const ArmsRigDef& def() const { return def_; }
    const ArmsRigBones& bones() const { return bones_; }

private:
    void PoseChain(const IKTransforms& chain, const glm::vec3& hint, const engine::anim::Pose& target);

    ArmsRigBones bones_;
    ArmsRigDef def_;
    engine::anim::TwoBoneIKData ik_;
    float time_ = 0.0f;
    float walkPhase_ = 0.0f;
    float lowered_ = 0.0f;
    float reload_ = 0.0f;
    float grenade_ = 0.0f;
    float throw_ = 0.0f;
};

} // namespace horde

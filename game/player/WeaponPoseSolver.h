#pragma once
// The player's late-frame weapon pass: after the animator posed the arms rig, rebuild the weapon
// pose procedurally and bend both arms with two-bone IK so the hands stay on the weapon.
//
//   WeaponPoseSolver solver;                 // held by the player, reused every frame
//   solver.Solve(rig, frame);                // writes the weapon bone and both arm chains
//
// The weapon pose W starts from the animated weapon bone or the right hand (through the
// weapon's right-hand pose, by "RightHandWeight"), is turned by the animated offset, then gets
// in order: the settings' IK offset and clavicle offsets (faded out by "TacSprintWeight"), the
// ADS pose (by the eased ADS weight), the additive bone's sway (faded by the ADS weight and
// "GrenadeWeight"), the active IK motion and the recoil. The hands are recorded on W before the
// offsets and put back on the final W by IK, so they keep their grips whatever moved the weapon.
//
// Missing bones (a null weapon bone, skeleton root, player root or an incomplete chain) make
// Solve do nothing and return false. Values only: nothing is allocated.
#include "engine/anim/Pose.h"
#include "engine/anim/TwoBoneIK.h"
#include "game/player/FirstPersonRig.h"
#include "game/player/IKMotion.h"

namespace engine {
class Transform;
}

namespace horde {

struct WeaponAnimSettings;

struct WeaponRig {
    engine::Transform* playerRoot = nullptr;
    engine::Transform* skeletonRoot = nullptr;
    engine::Transform* weaponBone = nullptr;
    engine::Transform* weaponBoneAdditive = nullptr; // optional: no sway without it
    engine::Transform* cameraPoint = nullptr;        // optional: ADS from the weapon's pose only
    IKTransforms rightHand;
    IKTransforms leftHand;
    glm::vec3 rightElbowHint{0.0f}; // pole points in the skeleton root's frame
    glm::vec3 leftElbowHint{0.0f};
};

struct WeaponPoseFrame {
    const WeaponAnimSettings* settings = nullptr; // null: all offsets zero
    engine::anim::Pose rightHandPose;             // the weapon bone in the right hand's frame
    engine::anim::Pose adsPose;
    engine::Transform* aimPoint = nullptr; // optional
    glm::quat animatedOffset{1.0f, 0.0f, 0.0f, 0.0f};
    float tacSprintWeight = 0.0f;
    float rightHandWeight = 1.0f;
    float grenadeWeight = 0.0f;
    float adsWeight = 0.0f;
    float deltaTime = 0.0f;
    glm::vec3 recoilLocation{0.0f};
    glm::quat recoilRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class WeaponPoseSolver {
public:
    // Runs the pass; false (nothing written) when a required bone is missing.
    bool Solve(const WeaponRig& rig, const WeaponPoseFrame& frame);

    // Starts `motion` (kept by pointer: it must outlive its playback) from the start, blending
    // in from the motion that was playing. Null stops any motion.
    void PlayIKMotion(const IKMotion* motion);
    const IKMotion* activeMotion() const { return motion_; }
    float motionPlayback() const { return playback_; }

    // The last weapon pose written, and where each hand was meant to end (its grip on it).
    const engine::anim::Pose& weaponPose() const { return weapon_; }
    const engine::anim::Pose& rightGripTarget() const { return right_.target; }
    const engine::anim::Pose& leftGripTarget() const { return left_.target; }

private:
    void ApplyIKMotion(const engine::anim::Pose& root, float dt);
    void SolveHand(const IKTransforms& chain, const glm::vec3& hintWorld, engine::anim::TwoBoneIKData& ik,
                   const engine::anim::Pose& relative);

    engine::anim::TwoBoneIKData right_;
    engine::anim::TwoBoneIKData left_;
    engine::anim::Pose weapon_;
    const IKMotion* motion_ = nullptr;
    float playback_ = 0.0f;
    engine::anim::Pose motionPose_; // the motion's current pose
    engine::anim::Pose cachedPose_; // the pose it blends in from
};

} // namespace horde

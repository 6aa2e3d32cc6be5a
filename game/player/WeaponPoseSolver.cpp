#include "game/player/WeaponPoseSolver.h"

#include "engine/anim/Easing.h"
#include "engine/anim/Motion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/weapons/WeaponAnimSettings.h"

#include <algorithm>
#include <cmath>

namespace horde {

using engine::anim::Clamp01;

using engine::anim::Pose;

namespace {

Pose PoseOf(engine::GameObject* go) {
    return engine::anim::WorldPose(go->transform());
}

// W moved towards the pose that puts the aim point on the ADS pose, by the eased ADS weight.
void ApplyAds(Pose& w, const WeaponRig& rig, const WeaponPoseFrame& f, const Pose& rootPose) {
    // The ease makes the move start and end gently: a weight of 0.25 becomes about 0.15, while 0.5
    // stays 0.5.
    const float e = Clamp01(engine::anim::Ease(engine::anim::EaseType::InOutSine, f.adsWeight));
    if (e <= 0.0f) {
        return;
    }
    const WeaponAnimSettings* s = f.settings;
    Pose ads = f.adsPose;
    if (s != nullptr) {
        ads.position -= s->ikOffset;
    }
    Pose base = engine::anim::World(rootPose, ads);
    // The settings' blend picks between the two aims: 0 keeps the ADS pose placed from the player
    // root, 1 uses the camera point.
    if (rig.cameraPoint != nullptr && s != nullptr) {
        base = engine::anim::Lerp(base, engine::anim::WorldPose(*rig.cameraPoint), Clamp01(s->adsBlend));
    }
    Pose aim; // the aim point in the weapon bone's frame
    // Both poses are read while the weapon bone still has its animated pose, so they belong
    // together even though w has already moved on.
    if (f.aimPoint != nullptr) {
        aim = engine::anim::Relative(engine::anim::WorldPose(*rig.weaponBone),
                                     engine::anim::WorldPose(*f.aimPoint));
    }
    const glm::vec3 aimOffset = s != nullptr ? s->aimPointOffset : glm::vec3(0.0f);
    Pose target;
    // Solves for the weapon pose that lands the aim point on base: the weapon's rotation times the
    // aim's must equal base's, and the rotated aim position must end at base's. With no rotations
    // and no offset, an aim point at height 0.1 and a base at height 1.5 put the weapon at 1.4.
    target.rotation = glm::normalize(base.rotation * glm::inverse(aim.rotation));
    target.position = base.position - target.rotation * (aim.position + aimOffset);
    // At full weight the target replaces w entirely, so earlier weapon offsets vanish; the sway,
    // IK motion and recoil come later and still show.
    w.position = glm::mix(w.position, target.position, e);
    w.rotation = glm::normalize(glm::slerp(w.rotation, target.rotation, e));
}
} // namespace

void WeaponPoseSolver::PlayIKMotion(const IKMotion* motion) {
    // motionPose_ is the pose after blending, so a motion cut off halfway through its own blend
    // hands over from where it really was. This copy must come before the reset below.
    cachedPose_ = motionPose_;
    motion_ = motion;
    playback_ = 0.0f;
    if (motion == nullptr) {
        motionPose_ = Pose{};
    }
}

void WeaponPoseSolver::ApplyIKMotion(const Pose& root, float dt) {
    if (motion_ == nullptr) {
        return;
    }
    // A rate or time step that is not finite and positive counts as zero, so the motion holds
    // still. A NaN would otherwise pass through the clamp and stay in playback_ for later frames.
    const float rate =
        std::isfinite(motion_->playRate) && motion_->playRate > 0.0f ? motion_->playRate : 0.0f;
    const float step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // Playback stops at the motion's length, and the end pose keeps being applied each frame until
    // another motion or null is played.
    playback_ = std::clamp(playback_ + rate * step, 0.0f, motion_->length());
    Pose p = motion_->Sample(playback_);
    // With a blend time of 0.2 and playback at 0.05, the pose is a quarter of the way from the
    // cached one. The check also keeps the division away from zero.
    if (motion_->blendTime > 1e-5f) { // a negative blend time blends nothing
        p = engine::anim::Lerp(cachedPose_, p, playback_ / motion_->blendTime);
    }
    motionPose_ = p;
    weapon_.position = engine::anim::MoveInSpace(root, weapon_, p.position, 1.0f);
    weapon_.rotation = engine::anim::RotateInSpace(root, weapon_, p.rotation, 1.0f);
}

void WeaponPoseSolver::SolveHand(const IKTransforms& chain, const glm::vec3& hintWorld,
                                 engine::anim::TwoBoneIKData& ik, const Pose& relative) {
    ik.root = PoseOf(chain.root);
    ik.mid = PoseOf(chain.mid);
    ik.tip = PoseOf(chain.tip);
    ik.target = engine::anim::World(weapon_, relative);
    ik.hint = hintWorld;
    ik.hasHint = true;
    ik.positionWeight = 1.0f;
    ik.rotationWeight = 1.0f;
    ik.hintWeight = 1.0f;
    // When the solver fails the arm keeps its current rotations, but the grip target is already
    // stored and Solve still returns true.
    if (!engine::anim::SolveTwoBoneIK(ik)) {
        return;
    }
    // Written from root to tip, because turning a parent bone afterwards would carry along a child
    // already set.
    chain.root->transform().SetRotation(ik.root.rotation);
    chain.mid->transform().SetRotation(ik.mid.rotation);
    chain.tip->transform().SetRotation(ik.tip.rotation);
}

bool WeaponPoseSolver::Solve(const WeaponRig& rig, const WeaponPoseFrame& f) {
    if (rig.playerRoot == nullptr || rig.skeletonRoot == nullptr || rig.weaponBone == nullptr ||
        !rig.rightHand.valid() || !rig.leftHand.valid()) {
        return false;
    }
    const WeaponAnimSettings* s = f.settings;
    const Pose rootPose = engine::anim::WorldPose(*rig.playerRoot);
    const Pose skeletonPose = engine::anim::WorldPose(*rig.skeletonRoot);
    engine::Transform& rightTip = rig.rightHand.tip->transform();

    // 1. The right hand turns for the sprint.
    if (s != nullptr && f.tacSprintWeight > 0.0f) {
        // This turn must precede fromHand and the grips, which read the right hand: recorded in
        // the grip, it survives the final IK.
        const Pose tip = engine::anim::WorldPose(rightTip);
        rightTip.SetRotation(engine::anim::RotateInSpace(
            rootPose, tip, glm::quat(glm::radians(s->rightHandSprintOffset)), Clamp01(f.tacSprintWeight)));
    }
    // 2-3. From the animated weapon bone or from the right hand, turned by the animated offset.
    const Pose fromHand = engine::anim::World(engine::anim::WorldPose(rightTip), f.rightHandPose);
    weapon_ = engine::anim::Lerp(engine::anim::WorldPose(*rig.weaponBone), fromHand, f.rightHandWeight);
    weapon_.rotation = glm::normalize(weapon_.rotation * f.animatedOffset);
    // 4. The hands' grips on the weapon.
    const Pose rightGrip = engine::anim::Relative(weapon_, PoseOf(rig.rightHand.tip));
    const Pose leftGrip = engine::anim::Relative(weapon_, PoseOf(rig.leftHand.tip));

    // 5. Offsets, ADS, additive, IK motion, recoil.
    if (s != nullptr) {
        // Sprinting fades the offsets out: a sprint weight of 0.25 leaves 0.75 of them.
        const float w = 1.0f - Clamp01(f.tacSprintWeight);
        weapon_.position = engine::anim::MoveInSpace(rootPose, weapon_, s->ikOffset, w);
        for (auto [chain, offset] : {std::pair{&rig.rightHand, s->rightClavicleOffset},
                                     std::pair{&rig.leftHand, s->leftClavicleOffset}}) {
            // Moves the start of each arm before SolveHand reads it, so the IK bends the arm from
            // the shifted position.
            engine::Transform& upper = chain->root->transform();
            upper.SetPosition(engine::anim::MoveInSpace(rootPose, engine::anim::WorldPose(upper), offset, w));
        }
    }
    ApplyAds(weapon_, rig, f, rootPose);
    if (rig.weaponBoneAdditive != nullptr) {
        const Pose a = engine::anim::Relative(skeletonPose, engine::anim::WorldPose(*rig.weaponBoneAdditive));
        // Full ADS leaves 30% of the sway and a full grenade weight removes it. With both weights
        // at 0.5 it is 0.65 * 0.5 = 0.325.
        const float w = (1.0f - 0.7f * Clamp01(f.adsWeight)) * (1.0f - Clamp01(f.grenadeWeight));
        weapon_.position = engine::anim::MoveInSpace(skeletonPose, weapon_, a.position, w);
        weapon_.rotation = engine::anim::RotateInSpace(skeletonPose, weapon_, a.rotation, w);
    }
    ApplyIKMotion(rootPose, f.deltaTime);
    // Recoil comes last and at full weight, so neither aiming nor sprinting weakens it here.
    weapon_.position = engine::anim::MoveInSpace(rootPose, weapon_, f.recoilLocation, 1.0f);
    weapon_.rotation = engine::anim::RotateInSpace(rootPose, weapon_, f.recoilRotation, 1.0f);

    // 6. The weapon follows.
    engine::anim::SetWorldPose(*rig.weaponBone, weapon_);

    // 7. The hands back on their grips.
    SolveHand(rig.rightHand, rig.skeletonRoot->TransformPoint(rig.rightElbowHint), right_, rightGrip);
    // The elbow hints are kept in the skeleton root's frame and turned into world points each
    // frame, so they follow the body.
    SolveHand(rig.leftHand, rig.skeletonRoot->TransformPoint(rig.leftElbowHint), left_, leftGrip);
    return true;
}

} // namespace horde

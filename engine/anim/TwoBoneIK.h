#pragma once
// Two-bone IK (upper arm, forearm, hand): rotates root and mid so that the tip reaches the target,
// bending in the plane of the hint (pole) point. Works on world poses held by the caller, so a
// solve allocates nothing.
//
//   TwoBoneIKData ik{WorldPose(upperArm), WorldPose(foreArm), WorldPose(hand), target};
//   ik.hint = elbowPole;
//   SolveTwoBoneIK(ik);  // ik.root/mid/tip now hold the solved poses
//
// An unreachable target stretches the chain straight towards it. Weights blend from the input
// pose (0) to the solved one (1): position (tip towards the target), rotation (tip takes the
// target's rotation) and hint (bend plane from the hint instead of the current elbow). NaN
// inputs leave the chain unchanged and return false.
#include "engine/anim/Pose.h"

namespace engine::anim {

struct TwoBoneIKData {
    Pose root;
    Pose mid;
    Pose tip;
    Pose target;
    glm::vec3 hint{0.0f};
    bool hasHint = false;
    float positionWeight = 1.0f;
    float rotationWeight = 1.0f;
    float hintWeight = 1.0f;
};

// True when solved; false (chain unchanged) for NaN input or a zero-length bone.
bool SolveTwoBoneIK(TwoBoneIKData& data);

} // namespace engine::anim

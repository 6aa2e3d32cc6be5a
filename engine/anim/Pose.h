#pragma once
// Rigid-transform values (position, rotation, scale) and the operations procedural animation
// composes them with. Pure values: nothing here touches the scene except the two helpers that
// read and write a Transform.
//
//   Pose hand = WorldPose(rightHand);
//   Pose grip = Relative(hand, WorldPose(weaponBone));   // weapon in the hand's frame
//   Pose back = World(hand, grip);                        // and back to world
//   w.position = MoveInSpace(root, w, offset, 0.5f);
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Transform;
}

namespace engine::anim {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// The transform's world position, rotation and lossy scale.
Pose WorldPose(const Transform& t);
// Writes position and rotation (scale is left alone).
void SetWorldPose(Transform& t, const Pose& p);

// B expressed in A's frame.
Pose Relative(const Pose& a, const Pose& b);
// The world pose of R given in A's frame (the inverse of Relative).
Pose World(const Pose& a, const Pose& r);
// Positions and scales lerped, rotations slerped; t is clamped to [0, 1].
Pose Lerp(const Pose& a, const Pose& b, float t);
// T's position plus `offset` expressed in S's frame, scaled by w.
glm::vec3 MoveInSpace(const Pose& s, const Pose& t, const glm::vec3& offset, float w);
// T's rotation with `rotation` (expressed in S's frame) applied, blended by w.
glm::quat RotateInSpace(const Pose& s, const Pose& t, const glm::quat& rotation, float w);

} // namespace engine::anim

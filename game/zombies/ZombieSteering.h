#pragma once
// The steering rule of a walking zombie, as plain maths over one physics step, so the rule can
// be checked without a physics world.
//
//   GroundNormalOrUp(hit, normal, maxSlopeAngle)  the ground normal when the probe hit ground no
//       steeper than maxSlopeAngle degrees, else world up.
//   ComputeSteering(in)  what the zombie does this step:
//     - direction: target offset projected on the ground plane, normalised (zero when tiny);
//     - while the target is horizontally nearer than moveTargetDist and farther than
//       stopDistance: a velocity change of ((direction x moveSpeed) - velocity) x 0.1 on x and z;
//     - otherwise, when moving (speed^2 > 0.01): a velocity change that cancels the horizontal
//       velocity at once;
//     - turn towards the direction when its squared length exceeds 0.01.
#include <glm/glm.hpp>

namespace horde {

struct SteeringInput {
    glm::vec3 position{0.0f};
    glm::vec3 target{0.0f};
    glm::vec3 groundNormal{0.0f, 1.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    float moveSpeed = 1.0f;
    float moveTargetDist = 100.0f;
    float stopDistance = 0.0f; // horizontal distance at which the zombie stands to attack
};

struct SteeringOutput {
    glm::vec3 direction{0.0f};
    glm::vec3 velocityChange{0.0f}; // to apply as an instantaneous velocity change
    float horizontalDistance = 0.0f;
    bool turn = false; // rotate the body to look along `direction`
};

glm::vec3 GroundNormalOrUp(bool hit, const glm::vec3& normal, float maxSlopeAngleDegrees);
SteeringOutput ComputeSteering(const SteeringInput& in);

// One critically damped step of `current` towards `target` over `dt` with `smoothTime`, from a
// zero smoothing velocity (the walk-speed parameter's smoothing).
float SmoothTowards(float current, float target, float smoothTime, float dt);

} // namespace horde

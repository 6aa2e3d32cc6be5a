/*
 * Computes a zombie's walk for one step: a usable ground normal, a direction along that ground
 * with a velocity change, and an eased value for smoothing. ComputeSteering needs a unit
 * groundNormal, which GroundNormalOrUp returns on each path.
 */
#include "game/zombies/ZombieSteering.h"

#include <cmath>

namespace horde {

glm::vec3 GroundNormalOrUp(bool hit, const glm::vec3& normal, float maxSlopeAngleDegrees) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float len = glm::length(normal);
    if (!hit || !(len > 1e-6f)) {
        return up;
    }
    const glm::vec3 n = normal / len;
    const float angle = glm::degrees(std::acos(glm::clamp(glm::dot(n, up), -1.0f, 1.0f)));
    return angle <= maxSlopeAngleDegrees ? n : up;
}

SteeringOutput ComputeSteering(const SteeringInput& in) {
    SteeringOutput out;
    const glm::vec3 toTarget = in.target - in.position;
    // Removes the part of the offset along the normal; this is a true projection only when the
    // normal has unit length.
    const glm::vec3 onPlane = toTarget - glm::dot(toTarget, in.groundNormal) * in.groundNormal;
    const float planeLen = glm::length(onPlane);
    out.direction = planeLen > 1e-5f ? onPlane / planeLen : glm::vec3(0.0f);
    out.horizontalDistance = glm::length(glm::vec2(toTarget.x, toTarget.z));

    if (out.horizontalDistance < in.moveTargetDist && out.horizontalDistance > in.stopDistance) {
        const glm::vec3 wanted = out.direction * in.moveSpeed;
        // Closes a tenth of the gap per call: wanted 1.5 against 0.5 gives +0.1. Leaving y at 0
        // keeps vertical motion out of the steering.
        out.velocityChange =
            glm::vec3((wanted.x - in.velocity.x) * 0.1f, 0.0f, (wanted.z - in.velocity.z) * 0.1f);
    } else if (glm::dot(in.velocity, in.velocity) > 0.01f) {
        out.velocityChange = glm::vec3(-in.velocity.x, 0.0f, -in.velocity.z);
    }
    out.turn = glm::dot(out.direction, out.direction) > 0.01f;
    return out;
}

float SmoothTowards(float current, float target, float smoothTime, float dt) {
    // Jumps to the target, since a time near zero would make omega huge or infinite.
    if (!(smoothTime > 1e-4f)) {
        return target;
    }
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates e^-x. With smoothTime 0.2 and dt 0.1, x is 1 and this is about 0.368, so a gap
    // of 1 shrinks to about 0.737.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (omega * change) * dt; // initial smoothing velocity is zero
    return target + (change + temp) * exp;
}

} // namespace horde

#include "engine/anim/Motion.h"

#include "engine/log/WarnOnce.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    if (std::isnan(current) || std::isnan(target) || std::isnan(velocity) || std::isnan(smoothTime) ||
        std::isnan(dt)) {
        WarnOnce("SmoothDamp", "NaN input ignored");
        // Falls back to the target when current itself is NaN, so a bad position can recover.
        return std::isnan(current) ? target : current;
    }
    if (!(dt > 0.0f)) {
        return current;
    }
    // Keeps omega finite for a zero or negative smoothing time.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) for a damped spring. From 0 to 1 at rest with smoothTime 0.2 and dt
    // 0.02, x is 0.2, decay about 0.819 and the result about 0.017, with velocity about 1.64.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by pulling the target closer; the true goal is kept for the overshoot test.
    change = std::clamp(change, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = clampedTarget + (change + temp) * decay;
    // No overshoot: stop at the goal when we would pass it.
    if ((goal - current > 0.0f) == (out > goal)) {
        // With out equal to goal, the next line makes velocity zero, so the following call starts
        // from rest.
        out = goal;
        velocity = (out - goal) / dt;
    }
    return out;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt, float maxSpeed) {
    for (int i = 0; i < 3; ++i) {
        if (std::isnan(current[i]) || std::isnan(target[i]) || std::isnan(velocity[i])) {
            WarnOnce("SmoothDamp", "NaN input ignored");
            return current;
        }
    }
    if (!(dt > 0.0f) || std::isnan(smoothTime)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    const glm::vec3 goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float len = glm::length(change);
    // Scales the whole vector rather than each axis, so the speed limit does not bend the path.
    if (len > maxChange && len > 0.0f) {
        change *= maxChange / len;
    }
    const glm::vec3 clampedTarget = current - change;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 out = clampedTarget + (change + temp) * decay;
    // A positive dot product means out lies beyond goal as seen from current.
    if (glm::dot(goal - current, out - goal) > 0.0f) {
        out = goal;
        velocity = (out - goal) / dt;
    }
    return out;
}

// Gives the shortest signed turn in degrees, above -180 and up to 180. std::fmod keeps the sign,
// so 350 to 10 gives -340, which becomes 20.
float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // Going from 350 to 10 aims at 370, so the result can pass 360 and is not wrapped.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, dt);
}

float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target prevents jitter around it. A negative maxDelta moves away.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 d = target - current;
    const float len = glm::length(d);
    // The zero test guards the division below when maxDelta is negative.
    if (len <= maxDelta || len == 0.0f) {
        return target;
    }
    return current + d / len * maxDelta;
}

glm::quat FromToRotation(const glm::vec3& fromIn, const glm::vec3& toIn) {
    const float lf = glm::length(fromIn), lt = glm::length(toIn);
    // Negated comparisons send NaN lengths here too; a vector without direction yields the
    // identity.
    if (!(lf > 1e-9f) || !(lt > 1e-9f)) {
        return glm::quat(1, 0, 0, 0);
    }
    const glm::vec3 from = fromIn / lf, to = toIn / lt;
    const float d = glm::dot(from, to);
    // For opposite directions the cross product vanishes and the formula below has nothing to
    // normalize, so a half turn about a perpendicular axis is used.
    if (d < -0.999999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        // When from lies along x, that cross product is zero, so y supplies the axis.
        if (glm::length(axis) < 1e-6f) {
            axis = glm::cross(glm::vec3(0, 1, 0), from);
        }
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(from, to);
    // 1 + cos and the cross product are in the half-angle ratio, so normalizing gives the rotation
    // without trigonometry. For x to y, (1, 0, 0, 1) becomes 90 degrees about z.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

} // namespace engine::anim

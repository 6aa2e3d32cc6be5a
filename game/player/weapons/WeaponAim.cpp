/*
 * Splits a rotation into wrapped pitch, yaw and roll and rebuilds it. The spread splits the aim,
 * shifts two angles and rebuilds, leaving roll unchanged.
 */
#include "game/player/weapons/WeaponAim.h"

#include <cmath>

namespace horde {

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in float, which must become
    // 0.
    return r >= 360.0f ? 0.0f : r;
}
} // namespace

glm::quat AimRotation(const glm::vec3& e) {
    const glm::vec3 r = glm::radians(e);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 AimEulerDegrees(const glm::quat& qIn) {
    const glm::quat q = glm::normalize(qIn);
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float pitch = std::asin(glm::clamp(-f.y, -1.0f, 1.0f));
    float yaw = std::atan2(f.x, f.z);
    if (std::abs(f.x) < 1e-7f && std::abs(f.z) < 1e-7f) {
        // Straight up or down: yaw is carried by the up vector instead.
        const glm::vec3 u = q * glm::vec3(0, 1, 0);
        // The sign of f.y makes one formula serve both poles; any roll there is folded into yaw.
        yaw = std::atan2(-u.x * f.y, -u.z * f.y);
    }
    const glm::quat yp = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
    // With yaw and pitch undone, only a turn about Z remains.
    const glm::quat roll = glm::inverse(yp) * q;
    const float z = 2.0f * std::atan2(roll.z, roll.w);
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(z))};
}

glm::quat SpreadRotation(const glm::quat& aim, float dx, float dy) {
    glm::vec3 e = AimEulerDegrees(aim);
    // No wrapping is needed: pitch 359 plus 2 gives 361, the same rotation as 1.
    return AimRotation({e.x + dx, e.y + dy, e.z});
}

} // namespace horde

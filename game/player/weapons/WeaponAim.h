#pragma once
// Aim angles of the weapons: Euler degrees in the yaw-pitch-roll order (yaw about Y first, then
// pitch about X, then roll about Z), each in [0, 360), so a spread adds its two draws to pitch
// and yaw around the aim.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace horde {

// (pitch, yaw, roll) of `q`, each in [0, 360).
glm::vec3 AimEulerDegrees(const glm::quat& q);
// The rotation of those angles.
glm::quat AimRotation(const glm::vec3& eulerDegrees);
// `aim` turned by `dx` degrees of pitch and `dy` degrees of yaw.
glm::quat SpreadRotation(const glm::quat& aim, float dx, float dy);

} // namespace horde

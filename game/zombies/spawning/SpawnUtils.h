#pragma once
// Random draws shared by the spawner and its zone selectors.
//
//   Uniform01(rng)             uniform float in [0, 1], both ends included
//   UniformRange(rng, a, b)    uniform float in [a, b], both ends included (a when a == b)
//   GetBiasedAngle(bias, w, rng)  a horizontal angle in radians for the sector `bias`:
//     None (and any unlisted value) [0, 2pi]; Front [-pi/4, pi/4]; Back [3pi/4, 5pi/4];
//     Sides [pi/4, 3pi/4] or [5pi/4, 7pi/4] with equal chance; CustomWeights picks Front, Sides
//     or Back with the weights (x front, y sides, z back), all zero meaning Back.
// Angle 0 is world +X and angles grow towards +Z; the player's facing plays no part.
#include "game/toolkit/random/Random.h"
#include "game/zombies/spawning/ZombieSpawnTypes.h"

#include <glm/glm.hpp>

namespace horde {

float Uniform01(VARN::Toolkit::Random& rng);
float UniformRange(VARN::Toolkit::Random& rng, float a, float b);

namespace SpawnUtils {
float GetBiasedAngle(PlayerOrientationBias bias, const glm::vec3& weights, VARN::Toolkit::Random& rng);
} // namespace SpawnUtils

} // namespace horde

/*
 * Turns raw 32-bit draws into uniform floats and those into angles within a sector. The number of
 * draws depends on the bias: Sides takes two, CustomWeights two or three, the others one. Changing
 * that shifts every later result of a seeded run.
 */
#include "game/zombies/spawning/SpawnUtils.h"

#include <glm/gtc/constants.hpp>

namespace horde {

float Uniform01(VARN::Toolkit::Random& rng) {
    // Dividing in double by the largest 32-bit value makes the top draw exactly 1.
    return static_cast<float>(static_cast<double>(rng.NextUInt32()) / 4294967295.0);
}

float UniformRange(VARN::Toolkit::Random& rng, float a, float b) {
    return a + (b - a) * Uniform01(rng);
}

namespace SpawnUtils {
namespace {
constexpr float kPi = glm::pi<float>();

float Front(VARN::Toolkit::Random& rng) {
    return UniformRange(rng, -kPi / 4.0f, kPi / 4.0f);
}
float Back(VARN::Toolkit::Random& rng) {
    return UniformRange(rng, 3.0f * kPi / 4.0f, 5.0f * kPi / 4.0f);
}
float Sides(VARN::Toolkit::Random& rng) {
    if (Uniform01(rng) < 0.5f) {
        return UniformRange(rng, kPi / 4.0f, 3.0f * kPi / 4.0f);
    }
    return UniformRange(rng, 5.0f * kPi / 4.0f, 7.0f * kPi / 4.0f);
}
} // namespace

float GetBiasedAngle(PlayerOrientationBias bias, const glm::vec3& w, VARN::Toolkit::Random& rng) {
    switch (bias) {
    case PlayerOrientationBias::Front:
        return Front(rng);
    case PlayerOrientationBias::Back:
        return Back(rng);
    case PlayerOrientationBias::Sides:
        return Sides(rng);
    case PlayerOrientationBias::CustomWeights: {
        // With weights (1, 2, 1) r spans 0 to 4: below 1 is Front, below 3 is Sides, the rest is
        // Back.
        const float r = (w.z + (w.x + w.y)) * Uniform01(rng);
        if (r < w.x) {
            return Front(rng);
        }
        if (r < w.x + w.y) {
            return Sides(rng);
        }
        return Back(rng);
    }
    case PlayerOrientationBias::None:
    default:
        return UniformRange(rng, 0.0f, 2.0f * kPi);
    }
}
} // namespace SpawnUtils

} // namespace horde

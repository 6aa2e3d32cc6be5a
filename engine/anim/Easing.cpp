/*
 * Computes each easing curve in closed form from the clamped progress, with no state between
 * calls. In general the Out forms mirror the In forms, and the InOut forms join two half-size
 * pieces that meet at 0.5.
 */
#include "engine/anim/Easing.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::anim {

namespace {
// Sets how far the back curves overshoot: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

} // namespace

float Ease(EaseType type, float t) {
    // std::clamp would pass NaN through, so it is handled first.
    if (std::isnan(t)) {
        return 0.0f;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    const float pi = glm::pi<float>();
    switch (type) {
    case EaseType::Linear:
        return t;
    case EaseType::InQuad:
        return t * t;
    case EaseType::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case EaseType::InOutQuad:
        // Both halves give 0.5 at t = 0.5. For example, 0.25 gives 0.125 and 0.75 gives 1 - 0.25 *
        // 0.5 = 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case EaseType::InCubic:
        return t * t * t;
    case EaseType::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case EaseType::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case EaseType::InSine:
        return 1.0f - std::cos(t * pi * 0.5f);
    case EaseType::OutSine:
        return std::sin(t * pi * 0.5f);
    case EaseType::InOutSine:
        return -(std::cos(pi * t) - 1.0f) * 0.5f;
    case EaseType::InBack:
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case EaseType::OutBack: {
        const float u = t - 1.0f;
        // This is 1 - InBack(1 - t), written with u = t - 1, so it rises above 1 before settling.
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case EaseType::InOutBack:
        // The second half squares a negative base, which std::pow accepts because the exponent is
        // a whole number. At t = 0.5 both branches give 0.5.
        return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) * 0.5f
                        : (std::pow(2.0f * t - 2.0f, 2.0f) *
                               ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                           2.0f) *
                              0.5f;
    case EaseType::InElastic:
        // The formula misses zero slightly at t = 0, giving about -0.0005, so the ends are
        // returned exactly.
        if (t <= 0.0f || t >= 1.0f) {
            return t;
        }
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * pi / 3.0f));
    case EaseType::OutElastic:
        // Without this, t = 1 would give about 1.0005.
        if (t <= 0.0f || t >= 1.0f) {
            return t;
        }
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * pi / 3.0f)) + 1.0f;
    case EaseType::InOutElastic: {
        if (t <= 0.0f || t >= 1.0f) {
            return t;
        }
        const float c = 2.0f * pi / 4.5f;
        // The sine is -1 at t = 0.5, so the branches meet there at 0.5.
        return t < 0.5f
                   ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                   : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f + 1.0f;
    }
    }
    // Reached for a value that matches no enumerator; the result is then linear.
    return t;
}

} // namespace engine::anim

/*
 * Reads a piecewise linear curve by scanning its keys in time order, and builds an ease-in-out
 * curve by sampling a smoothstep into such keys.
 */
#include "game/core/AnimationCurve.h"

namespace horde {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) {
        return t;
    }
    if (t <= keys.front().x) {
        return keys.front().y;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        const glm::vec2& a = keys[i - 1];
        const glm::vec2& b = keys[i];
        if (t <= b.x) {
            const float span = b.x - a.x;
            // Between keys (0, 0) and (2, 10), t = 0.5 gives 0 + 10 * 0.5 / 2 = 2.5.
            return span > 0.0f ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
        }
    }
    return keys.back().y;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    constexpr int kSamples = 16;
    c.keys.reserve(kSamples + 1);
    for (int i = 0; i <= kSamples; ++i) {
        const float u = static_cast<float>(i) / kSamples;
        // Flat at both ends: u = 0.25 gives 0.0625 * 2.5, about 0.156.
        const float s = u * u * (3.0f - 2.0f * u);
        c.keys.push_back({t0 + (t1 - t0) * u, v0 + (v1 - v0) * s});
    }
    return c;
}

} // namespace horde

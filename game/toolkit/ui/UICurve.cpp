/*
 * Finds the segment holding the given time and blends its two keys; the search expects keys sorted
 * by time.
 */
#include "game/toolkit/ui/UICurve.h"

namespace VARN::Toolkit::UI {

float UICurve::Evaluate(float t) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (t <= keys.front().time) {
        return keys.front().value;
    }
    if (t >= keys.back().time) {
        return keys.back().value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const UICurveKey& a = keys[i - 1];
        const UICurveKey& b = keys[i];
        if (t > b.time) {
            continue;
        }
        const float dt = b.time - a.time;
        if (dt <= 0.0f) {
            return b.value;
        }
        const float s = (t - a.time) / dt;
        const float s2 = s * s, s3 = s2 * s;
        // Tangents are slopes per unit of time, hence the factor `dt` below. With the default keys
        // at t = 0.5 the sum is 0 + 0.125 + 0.5 - 0.125 = 0.5.
        const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    }
    return keys.back().value;
}

} // namespace VARN::Toolkit::UI

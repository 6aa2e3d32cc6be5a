/*
 * Builds time-sorted key lists and samples them by finding the two keys around a time and blending
 * their values and slopes. The constructor and AddKey establish the order that the binary searches
 * in AddKey and Evaluate depend on. Code that changes times through mutableKeys must call Sort
 * before either is used again.
 */
#include "engine/anim/Curve.h"

#include "engine/log/WarnOnce.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    Sort();
}

void Curve::Sort() {
    // Stable, so keys sharing a time keep their given order, which decides the value on each side
    // of the jump.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Constant(float t0, float t1, float value) {
    return Curve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at one time have no finite slope; zero avoids the division.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int Curve::AddKey(const Keyframe& key) {
    // Infinite tangents are let through because Evaluate treats them as a step.
    if (!std::isfinite(key.time) || !std::isfinite(key.value) || std::isnan(key.inTangent) ||
        std::isnan(key.outTangent)) {
        WarnOnce("Curve", "NaN key ignored");
        return -1;
    }
    // A key with an existing time goes after its equals. Indices returned earlier for later keys
    // shift by one.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // NaN must be caught here: it fails both range comparisons, and the search below would then
    // return end().
    if (std::isnan(time) || time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The time now lies strictly between the first and last key, so hi is neither begin() nor
    // end() and hi - 1 is valid.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) {
        return b.value;
    }
    // Infinite tangents make a step.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) {
        return a.value;
    }
    const float t = (time - a.time) / dt;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Slopes are per unit of time while t runs from 0 to 1, hence the factor dt. Linear(0, 0, 2,
    // 4) at 0.5 has t = 0.25 and sums 0.5625 + 0.625 - 0.1875 = 1, on the straight line.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float VectorCurve::duration() const {
    return std::max({x.duration(), y.duration(), z.duration()});
}

} // namespace engine::anim

#pragma once
// A curve of keys (time, value) read with linear interpolation between keys and held flat
// before the first and after the last. No key reads as the identity (value = time).
#include <glm/glm.hpp>
#include <vector>

namespace horde {

struct AnimationCurve {
    std::vector<glm::vec2> keys; // x = time, y = value, in increasing time

    float Evaluate(float t) const;
    // Smooth ease-in-out from (t0, v0) to (t1, v1), sampled densely.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};
template <class V> void visit(AnimationCurve& r, V& v) {
    v("keys", r.keys);
}

} // namespace horde

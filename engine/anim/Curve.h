#pragma once
// Keyframed curves: float keys with in and out tangents, evaluated as cubic Hermite segments;
// before the first key and after the last the curve holds the end value. A vector curve is three
// float curves (x, y, z) over the same time axis.
//
//   auto c = engine::anim::Curve::EaseInOut(0, 0, 1, 1);
//   float v = c.Evaluate(0.25f);
//   VectorCurve motion; motion.x.AddKey({0, 0}); motion.x.AddKey({0.5f, 1});
//
// Keys are kept sorted by time. An empty curve evaluates to 0; NaN times evaluate to the first
// key's value.
#include "engine/data/Record.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine::anim {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key
    float outTangent = 0.0f; // slope leaving the key
};
template <class V> void visit(Keyframe& r, V& v) {
    v("time", r.time);
    v("value", r.value);
    v("inTangent", r.inTangent);
    v("outTangent", r.outTangent);
}

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    static Curve Constant(float t0, float t1, float value);
    static Curve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    // Inserts keeping the order; a NaN key is ignored with a warning. Returns its index or -1.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::vector<Keyframe>& mutableKeys() { return keys_; }
    size_t length() const { return keys_.size(); }
    // Time of the last key (0 when empty).
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    float Evaluate(float time) const;
    // Restores time order after keys were edited in place.
    void Sort();

private:
    std::vector<Keyframe> keys_;
};
template <class V> void visit(Curve& r, V& v) {
    v("keys", r.mutableKeys());
    if constexpr (V::kReading) {
        r.Sort();
    }
}

struct VectorCurve {
    Curve x, y, z;
    glm::vec3 Evaluate(float time) const { return {x.Evaluate(time), y.Evaluate(time), z.Evaluate(time)}; }
    // The longest of the three.
    float duration() const;
};
template <class V> void visit(VectorCurve& r, V& v) {
    v("x", r.x);
    v("y", r.y);
    v("z", r.z);
}

} // namespace engine::anim

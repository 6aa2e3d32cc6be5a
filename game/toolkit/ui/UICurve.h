#pragma once
// A curve of keys (time, value, in and out tangents) evaluated by cubic Hermite segments;
// before the first key and after the last it holds their values. Default: 0 -> 1 linear over
// 0..1. A curve with no key reads 0.
#include <cstddef>
#include <vector>

namespace VARN::Toolkit::UI {

struct UICurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

struct UICurve {
    std::vector<UICurveKey> keys{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    float Evaluate(float t) const;
};

template <class V> void visit(UICurveKey& r, V& v) {
    v("time", r.time);
    v("value", r.value);
    v("inTangent", r.inTangent);
    v("outTangent", r.outTangent);
}
template <class V> void visit(UICurve& r, V& v) {
    v("keys", r.keys);
}

} // namespace VARN::Toolkit::UI

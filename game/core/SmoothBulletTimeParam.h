#pragma once
// A time-scale ramp: wait `delay` real seconds, then blend from the current scale to
// `targetTimeScale` over `duration` real seconds, the blend read from `curve` (clamped 0..1).
#include "game/core/AnimationCurve.h"

namespace horde {

struct SmoothBulletTimeParam {
    float targetTimeScale = 0.2f;
    float delay = 0.0f;
    float duration = 0.5f;
    AnimationCurve curve;
};
template <class V> void visit(SmoothBulletTimeParam& r, V& v) {
    v("targetTimeScale", r.targetTimeScale);
    v("delay", r.delay);
    v("duration", r.duration);
    v("curve", r.curve);
}

} // namespace horde

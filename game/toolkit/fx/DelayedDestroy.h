#pragma once
// Gives its object back after a delay: to its pool when pooled, else destroys it. The delay
// starts again whenever the object is reused from its pool.
//
//   auto* d = fxObject->AddComponent<DelayedDestroy>();  d->delay = 1.5f;
//
// The countdown uses game time, or unscaled time with `unscaledTime` (effects that must end on
// time during slow motion).
#include "engine/data/Record.h"
#include "engine/scene/Component.h"
#include "game/toolkit/pooling/PooledObjectListener.h"

namespace VARN::Toolkit {

class DelayedDestroy : public engine::Component, public Pooling::PooledObjectListener {
public:
    float delay = 1.0f;
    bool unscaledTime = false;
    float remainingDelay = 1.0f;

    void Start() override { remainingDelay = delay; }
    void OnReset() override { remainingDelay = delay; }
    void Update() override;
};
template <class V> void visit(DelayedDestroy& r, V& v) {
    v("delay", r.delay);
    v("unscaledTime", r.unscaledTime);
}

} // namespace VARN::Toolkit

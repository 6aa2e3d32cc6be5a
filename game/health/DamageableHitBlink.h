#pragma once
// Flashes a MaterialBlink on every hit that leaves the Damageable alive; a killing hit puts the
// original material back and stops the blink.
//
// The Damageable is the one given to Setup, else the first on the object or its ancestors at
// Start. The subscription ends on pool release and destruction, and is renewed on pool reset,
// so a reused object keeps flashing.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "game/health/Damageable.h"
#include "game/health/MaterialBlink.h"
#include "game/toolkit/pooling/PooledObjectListener.h"

namespace VARN::Damageable {

class DamageableHitBlink : public engine::Component, public VARN::Toolkit::Pooling::PooledObjectListener {
public:
    explicit DamageableHitBlink(MaterialBlink* blink = nullptr, Damageable* watched = nullptr);

    // Watches `watched`, sets up the blink with `renderer` and `data`, and subscribes (once).
    void Setup(Damageable* watched, engine::render::Renderer* renderer, const MaterialBlink::Data& data);

    Damageable* damageable() const { return damageable_.Get(); }
    MaterialBlink* materialBlink() const { return materialBlink_.Get(); }

    void Start() override;
    void OnDestroy() override;
    void OnRelease() override;
    void OnReset() override;

private:
    void Subscribe();
    void OnHit();

    engine::Handle<MaterialBlink> materialBlink_;
    engine::Handle<Damageable> damageable_;
    engine::Subscription hit_;
};

// At Start, gives every renderer below it that can blink its own MaterialBlink and
// DamageableHitBlink, watching the Damageable on this object.
class DamageableHitBlinkChildren : public engine::Component {
public:
    explicit DamageableHitBlinkChildren(MaterialBlinkData data = {}) : data(data) {}

    MaterialBlink::Data data;

    template <class V> friend void visit(DamageableHitBlinkChildren& r, V& v) { visit(r.data, v); }

    void Start() override;
};

} // namespace VARN::Damageable

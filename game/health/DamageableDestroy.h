#pragma once
// Removes its object when the watched component dies.
//
// With no `delayedDestroy` the object goes back to its pool at once (or is destroyed when not
// pooled). Otherwise that component, kept disabled until then, is enabled on death and takes
// care of the release itself after its delay. Reuse from the pool disables it again.
#include "game/health/DamageableListener.h"
#include "game/toolkit/pooling/PooledObjectListener.h"

namespace VARN::Damageable {

class DamageableDestroy : public DamageableListener, public VARN::Toolkit::Pooling::PooledObjectListener {
public:
    explicit DamageableDestroy(engine::Component* delayedDestroy = nullptr, Damageable* watched = nullptr);

    void Awake() override;
    void OnDie(const DamageableDieData& die) override;
    void OnReset() override;
    void OnRelease() override {}

private:
    void DisableDelayed();
    engine::Handle<engine::Component> delayedDestroy_;
};

} // namespace VARN::Damageable

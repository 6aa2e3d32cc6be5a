#pragma once
// Base of the components that react to a Damageable's hits, deaths and heals.
//
//   class HitCounter : public DamageableListener {
//       void OnHit(const DamageableHitData& e) override { ++hits; }
//   };
//
// The watched component is the one given at construction, else the first Damageable on the
// object or its ancestors (looked up at creation, and once more at Start for a Damageable added
// later). Not finding one logs a warning; such a listener subscribes to nothing. Subscriptions
// end when the listener is destroyed. Listeners are notified in the order they subscribed.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/health/Damageable.h"

namespace VARN::Damageable {

class DamageableListener : public engine::Component {
public:
    explicit DamageableListener(Damageable* watched = nullptr);

    Damageable* damageable() const { return damageable_.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    virtual void OnHit(const DamageableHitData& /*hit*/) {}
    virtual void OnDie(const DamageableDieData& /*die*/) {}
    virtual void OnHeal(const DamageableHealData& /*heal*/) {}

protected:
    // Called once subscribed; derived listeners put their set-up that needs the component here.
    virtual void OnBound(Damageable& /*watched*/) {}
    // Subscribes to more notifications of the watched component for the listener's lifetime.
    engine::SubscriptionBag& subscriptions() { return subscriptions_; }

private:
    bool TryBind();

    engine::Handle<Damageable> damageable_;
    engine::SubscriptionBag subscriptions_;
    bool bound_ = false;
};

} // namespace VARN::Damageable

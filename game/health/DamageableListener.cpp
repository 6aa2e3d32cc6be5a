#include "game/health/DamageableListener.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace VARN::Damageable {

DamageableListener::DamageableListener(Damageable* watched)
    : damageable_(engine::Handle<Damageable>::From(watched)) {}

void DamageableListener::Awake() {
    TryBind();
}

void DamageableListener::Start() {
    if (!bound_ && !TryBind()) {
        engine::Log::Warning("Damageable listener on " + gameObject().name() + ": no Damageable found");
    }
}

void DamageableListener::OnDestroy() {
    subscriptions_.Clear();
    bound_ = false;
}

bool DamageableListener::TryBind() {
    if (bound_) {
        return true;
    }
    Damageable* d = damageable_.Get();
    if (!d) {
        d = gameObject().GetComponentInParent<Damageable>();
    }
    if (!d) {
        return false;
    }
    damageable_ = d->handle<Damageable>();
    subscriptions_ += d->onHit.Subscribe([this](const DamageableHitData& e) { OnHit(e); });
    subscriptions_ += d->onDie.Subscribe([this](const DamageableDieData& e) { OnDie(e); });
    subscriptions_ += d->onHeal.Subscribe([this](const DamageableHealData& e) { OnHeal(e); });
    bound_ = true;
    OnBound(*d);
    return true;
}

} // namespace VARN::Damageable

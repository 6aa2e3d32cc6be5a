#include "game/health/DamageableDestroy.h"

#include "engine/scene/GameObject.h"
#include "game/toolkit/pooling/PoolsManager.h"

namespace VARN::Damageable {

DamageableDestroy::DamageableDestroy(engine::Component* delayedDestroy, Damageable* watched)
    : DamageableListener(watched), delayedDestroy_(engine::Handle<engine::Component>::From(delayedDestroy)) {}

void DamageableDestroy::Awake() {
    DamageableListener::Awake();
    DisableDelayed();
}

void DamageableDestroy::OnReset() {
    DisableDelayed();
}

void DamageableDestroy::DisableDelayed() {
    if (engine::Component* c = delayedDestroy_.Get()) {
        c->SetEnabled(false);
    }
}

void DamageableDestroy::OnDie(const DamageableDieData& /*die*/) {
    if (engine::Component* c = delayedDestroy_.Get()) {
        c->SetEnabled(true);
        return;
    }
    VARN::Toolkit::Pooling::PoolsManager::ReleaseObject(&gameObject());
}

} // namespace VARN::Damageable

#include "game/health/UIDamageableGauge.h"

namespace VARN::Damageable {

UIDamageableGauge::UIDamageableGauge(DamageableGaugeView* gauge, Damageable* watched)
    : DamageableListener(watched), gauge_(engine::Handle<DamageableGaugeView>::From(gauge)) {}

void UIDamageableGauge::Start() {
    DamageableListener::Start();
    if (DamageableGaugeView* g = gauge_.Get(); g && damageable()) {
        g->ResetTo(damageable()->HpRatio());
    }
}

void UIDamageableGauge::Follow() {
    if (DamageableGaugeView* g = gauge_.Get(); g && damageable()) {
        g->SetTarget(damageable()->HpRatio());
    }
}

void UIDamageableGauge::OnHit(const DamageableHitData& /*hit*/) {
    Follow();
}
void UIDamageableGauge::OnHeal(const DamageableHealData& /*heal*/) {
    Follow();
}

} // namespace VARN::Damageable

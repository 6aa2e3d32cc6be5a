#include "game/health/DamageableVibrate.h"

#include "engine/scene/Scene.h"

namespace VARN::Damageable {

DamageableVibrate::DamageableVibrate(DamageableVibrationService* service, Damageable* watched)
    : DamageableListener(watched), service_(engine::Handle<DamageableVibrationService>::From(service)) {}

void DamageableVibrate::Vibrate(bool wanted, VibrationType type) {
    if (!wanted) {
        return;
    }
    DamageableVibrationService* s = service_.Get();
    if (!s && !searched_) {
        searched_ = true;
        s = scene().FindComponent<DamageableVibrationService>(true);
        service_ = engine::Handle<DamageableVibrationService>::From(s);
    }
    if (s) {
        s->Vibrate(type);
    }
}

void DamageableVibrate::OnHit(const DamageableHitData& /*hit*/) {
    Vibrate(hitVibrate, hitVibration);
}
void DamageableVibrate::OnDie(const DamageableDieData& /*die*/) {
    Vibrate(dieVibrate, dieVibration);
}
void DamageableVibrate::OnHeal(const DamageableHealData& /*heal*/) {
    Vibrate(healVibrate, healVibration);
}

} // namespace VARN::Damageable

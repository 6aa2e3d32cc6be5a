#pragma once
// Health shown as a gauge of CurrentHp / InitHp: set at once at Start, animated towards the new
// ratio on every hit and heal. With no gauge nothing is shown.
#include "game/health/DamageableListener.h"
#include "game/health/DamageableServices.h"

namespace VARN::Damageable {

class UIDamageableGauge : public DamageableListener {
public:
    explicit UIDamageableGauge(DamageableGaugeView* gauge = nullptr, Damageable* watched = nullptr);

    void Start() override;
    void OnHit(const DamageableHitData& hit) override;
    void OnHeal(const DamageableHealData& heal) override;

private:
    void Follow();
    engine::Handle<DamageableGaugeView> gauge_;
};

} // namespace VARN::Damageable

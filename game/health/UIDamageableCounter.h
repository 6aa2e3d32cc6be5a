#pragma once
// Health shown as a number ("30", or "30/100" with `showMax`), kept in step with a Damageable:
// set at Start and when the maximum changes, counted towards the new health on every hit and
// heal. With no counter nothing is shown.
#include "game/health/DamageableListener.h"
#include "game/health/DamageableServices.h"

namespace VARN::Damageable {

class UIDamageableCounter : public DamageableListener {
public:
    explicit UIDamageableCounter(DamageableCounterView* counter = nullptr, bool showMax = false,
                                 Damageable* watched = nullptr);

    bool showMax = false;

    template <class V> friend void visit(UIDamageableCounter& r, V& v) { v("showMax", r.showMax); }

    void Start() override;
    void OnHit(const DamageableHitData& hit) override;
    void OnHeal(const DamageableHealData& heal) override;

protected:
    void OnBound(Damageable& watched) override;

private:
    void Refresh();
    void Follow();
    engine::Handle<DamageableCounterView> counter_;
};

} // namespace VARN::Damageable

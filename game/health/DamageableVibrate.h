#pragma once
// Vibrates the device on hit, death or heal, each when its flag is set, with its own strength.
// The vibration service is the one given, else the first found in the scene at the first request
// (the search is not repeated); with none, nothing vibrates.
#include "game/health/DamageableListener.h"
#include "game/health/DamageableServices.h"

namespace VARN::Damageable {

class DamageableVibrate : public DamageableListener {
public:
    explicit DamageableVibrate(DamageableVibrationService* service = nullptr, Damageable* watched = nullptr);

    bool hitVibrate = false;
    bool dieVibrate = false;
    bool healVibrate = false;
    VibrationType hitVibration = VibrationType::SMALL;
    VibrationType dieVibration = VibrationType::MEDIUM;
    VibrationType healVibration = VibrationType::SMALL;

    template <class V> friend void visit(DamageableVibrate& r, V& v) {
        v("hitVibrate", r.hitVibrate);
        v("dieVibrate", r.dieVibrate);
        v("healVibrate", r.healVibrate);
        v("hitVibration", r.hitVibration);
        v("dieVibration", r.dieVibration);
        v("healVibration", r.healVibration);
    }

    void OnHit(const DamageableHitData& hit) override;
    void OnDie(const DamageableDieData& die) override;
    void OnHeal(const DamageableHealData& heal) override;

private:
    void Vibrate(bool wanted, VibrationType type);
    engine::Handle<DamageableVibrationService> service_;
    bool searched_ = false; // looked the scene up once already
};

} // namespace VARN::Damageable

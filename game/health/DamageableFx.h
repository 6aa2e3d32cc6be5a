#pragma once
// Plays effects on hit (only while still alive), on death and on heal.
//
// Effects are played by the scene's DamageableFxPlayer (the one given, else the first found in
// the scene when the first effect plays; the search is not repeated), near this object, under
// `fxOverrideParent` when set. An unset effect, or no player, plays nothing.
#include "game/health/DamageableListener.h"
#include "game/health/DamageableServices.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

namespace VARN::Damageable {

class DamageableFx : public DamageableListener {
public:
    explicit DamageableFx(DamageableFxPlayer* player = nullptr, Damageable* watched = nullptr);

    engine::Handle<engine::GameObject> fxOverrideParent;
    engine::Handle<VARN::Toolkit::Pooling::ObjectTemplate> hitFx;
    engine::Handle<VARN::Toolkit::Pooling::ObjectTemplate> dieFx;
    engine::Handle<VARN::Toolkit::Pooling::ObjectTemplate> healFx;

    void OnHit(const DamageableHitData& hit) override;
    void OnDie(const DamageableDieData& die) override;
    void OnHeal(const DamageableHealData& heal) override;

private:
    void Play(const engine::Handle<VARN::Toolkit::Pooling::ObjectTemplate>& fx);
    engine::Handle<DamageableFxPlayer> player_;
    bool searched_ = false; // looked the scene up once already
};

} // namespace VARN::Damageable

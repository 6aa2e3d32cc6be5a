#include "game/health/DamageableFx.h"

#include "engine/scene/Scene.h"

namespace VARN::Damageable {

DamageableFx::DamageableFx(DamageableFxPlayer* player, Damageable* watched)
    : DamageableListener(watched), player_(engine::Handle<DamageableFxPlayer>::From(player)) {}

void DamageableFx::Play(const engine::Handle<VARN::Toolkit::Pooling::ObjectTemplate>& fx) {
    const auto* tpl = fx.Get();
    if (!tpl) {
        return;
    }
    DamageableFxPlayer* player = player_.Get();
    if (!player && !searched_) {
        searched_ = true;
        player = scene().FindComponent<DamageableFxPlayer>(true);
        player_ = engine::Handle<DamageableFxPlayer>::From(player);
    }
    if (player) {
        player->TryPlayInstance(tpl, gameObject(), fxOverrideParent.Get());
    }
}

void DamageableFx::OnHit(const DamageableHitData& /*hit*/) {
    if (Damageable* d = damageable(); d && d->CurrentHp() > 0) {
        Play(hitFx);
    }
}
void DamageableFx::OnDie(const DamageableDieData& /*die*/) {
    Play(dieFx);
}
void DamageableFx::OnHeal(const DamageableHealData& /*heal*/) {
    Play(healFx);
}

} // namespace VARN::Damageable

#include "game/health/UIDamageableCounter.h"

#include <string>

namespace VARN::Damageable {

UIDamageableCounter::UIDamageableCounter(DamageableCounterView* counter, bool max, Damageable* watched)
    : DamageableListener(watched), showMax(max),
      counter_(engine::Handle<DamageableCounterView>::From(counter)) {}

void UIDamageableCounter::OnBound(Damageable& watched) {
    subscriptions() += watched.onChangeInitHp.Subscribe([this] { Refresh(); });
}

void UIDamageableCounter::Start() {
    DamageableListener::Start();
    Refresh();
}

void UIDamageableCounter::Refresh() {
    DamageableCounterView* c = counter_.Get();
    Damageable* d = damageable();
    if (!c || !d) {
        return;
    }
    c->SetFormat(showMax ? "{0}/" + std::to_string(d->InitHp()) : std::string());
    c->Init(d->CurrentHp());
}

void UIDamageableCounter::Follow() {
    if (DamageableCounterView* c = counter_.Get(); c && damageable()) {
        c->SetTarget(damageable()->CurrentHp());
    }
}

void UIDamageableCounter::OnHit(const DamageableHitData& /*hit*/) {
    Follow();
}
void UIDamageableCounter::OnHeal(const DamageableHealData& /*heal*/) {
    Follow();
}

} // namespace VARN::Damageable

#include "game/health/DamageableRegenDelay.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace VARN::Damageable {

DamageableRegenDelay::DamageableRegenDelay(Damageable* watched, DamageableRegenDelayConf c)
    : conf(c), damageable_(engine::Handle<Damageable>::From(watched)) {}

void DamageableRegenDelay::Start() {
    Damageable* d = damageable_.Get();
    if (!d) {
        d = gameObject().GetComponentInParent<Damageable>();
        damageable_ = engine::Handle<Damageable>::From(d);
    }
    if (!d) {
        engine::Log::Warning("DamageableRegenDelay on " + gameObject().name() + ": no Damageable found");
        return;
    }
    hitSubscription_ = d->onHit.Subscribe([this](const DamageableHitData&) { OnHit(); });
}

void DamageableRegenDelay::OnDestroy() {
    hitSubscription_.Reset();
}

bool DamageableRegenDelay::Regenerating() const {
    return running_ && scene().sequences().IsRunning(running_);
}

float DamageableRegenDelay::MissingDuration(const Damageable& d) const {
    return conf.healDuration * (1.0f - static_cast<float>(d.CurrentHp()) / static_cast<float>(d.InitHp()));
}

void DamageableRegenDelay::Restart(engine::Task task) {
    if (running_) {
        StopSequence(running_);
    }
    running_ = StartSequence(std::move(task));
}

void DamageableRegenDelay::OnHit() {
    Damageable* d = damageable_.Get();
    if (!d) {
        return;
    }
    const int missing = d->InitHp() - d->CurrentHp();
    Restart(HealAfterDelay(conf.healDelay, missing, MissingDuration(*d)));
}

void DamageableRegenDelay::ForceHeal() {
    Damageable* d = damageable_.Get();
    if (!d || d->AtMax()) {
        return;
    }
    Restart(HealSequence(d->InitHp() - d->CurrentHp(), MissingDuration(*d)));
}

engine::Task DamageableRegenDelay::HealAfterDelay(float delay, int missing, float duration) {
    if (missing <= 0) {
        co_return;
    }
    co_await engine::WaitSeconds{delay};
    co_await HealSequence(missing, duration);
}

engine::Task DamageableRegenDelay::HealSequence(int missing, float duration) {
    if (missing <= 0) {
        co_return;
    }
    const float tick = conf.tickDuration;
    if (!(tick > 0.0f) || !(duration > 0.0f) || !std::isfinite(tick) || !std::isfinite(duration)) {
        if (Damageable* d = damageable_.Get()) {
            d->Heal(missing);
        }
        co_return;
    }
    // Whole points healed after k ticks: floor(k * perTick), so rounding never drifts; the small
    // slack absorbs float error in the durations (7.4999 a tick must still count as 7.5).
    const double perTick = static_cast<double>(missing) * tick / duration;
    int healed = 0;
    for (long k = 1; healed < missing; ++k) {
        int target = static_cast<int>(std::floor(static_cast<double>(k) * perTick + 1e-4));
        if (target > missing) {
            target = missing;
        }
        const int amount = target - healed;
        healed = target;
        Damageable* d = damageable_.Get();
        if (!d || d->destroyed()) {
            co_return;
        }
        if (amount > 0) {
            d->Heal(amount);
        }
        co_await engine::WaitSeconds{tick};
    }
}

} // namespace VARN::Damageable

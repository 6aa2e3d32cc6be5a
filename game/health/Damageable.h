#pragma once
// An integer health pool with hit, heal and death notifications: the one health model of
// everything that can be hurt (player, allies, zombies and their parts, chests, props, targets).
//
//   auto* d = go->AddComponent<Damageable>(100);
//   auto s = d->onDie.Subscribe([](const DamageableDieData& e) { ... });
//   int removed = d->TakeDamages(30, {shooter->handle()});
//
// Rules:
// - Hits on an invulnerable (`canBeDamaged` false) or dead component return 0 and notify nothing.
// - Health never goes below 0 and a heal never goes beyond the maximum.
// - Negative amounts are refused with a warning and change nothing.
// - onHit comes first; then, re-reading the health (a hit subscriber may heal), onDie when the
//   hit killed it. One killing hit raises onDie once, even when a hit subscriber lands another
//   hit meanwhile; explicit Kill() and Die() raise it every time.
// - Healing a dead component brings it back; so do Respawn, SetInitHp and a pool reset.
// Notifications run synchronously in subscription order.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "game/health/DamageableRecords.h"
#include "game/toolkit/pooling/PooledObjectListener.h"

namespace VARN::Damageable {

class Damageable : public engine::Component, public VARN::Toolkit::Pooling::PooledObjectListener {
public:
    // `initHp`: maximum and start health; non-positive values are replaced by 1 with a warning.
    explicit Damageable(int initHp = 100);

    bool canBeDamaged = true;

    engine::Event<> onChangeInitHp;
    engine::Event<const DamageableHitData&> onHit;
    engine::Event<const DamageableHealData&> onHeal;
    engine::Event<const DamageableDieData&> onDie;

    int InitHp() const { return initHp_; }
    int CurrentHp() const { return currentHp_; }
    // Sets the health as is (above the maximum allowed); negative values become 0 with a warning.
    void SetCurrentHp(int hp);
    // CurrentHp / InitHp.
    float HpRatio() const { return static_cast<float>(currentHp_) / static_cast<float>(initHp_); }
    bool Alive() const { return currentHp_ > 0; }
    bool AtMax() const { return currentHp_ >= initHp_; }

    // Removes up to `damages` health and returns what was removed (see the rules above).
    int TakeDamages(int damages, const DamagerData& from = {});
    // Adds up to `value` health (capped at the maximum), raises onHeal, returns what was added.
    // Negative values are refused (returns 0, no notification).
    int Heal(int value);
    // Health 0, then onDie with an empty killer.
    void Kill();
    // onDie with `killer`, health untouched.
    void Die(const DamagerData& killer);
    // Maximum and health both become `hp`, then onChangeInitHp. Non-positive values are refused.
    void SetInitHp(int hp);
    // Health back to the maximum.
    void Respawn() { currentHp_ = initHp_; }

    int DebugDamages(int damages) { return TakeDamages(damages, {}); }
    int DebugHeal(int hp) { return Heal(hp); }

    // At creation: a non-positive authored maximum becomes 1 (with a warning); full health.
    void Awake() override;

    // Pool hooks: a reused component starts at full health.
    void OnReset() override { currentHp_ = initHp_; }
    void OnRelease() override {}

    // Authored fields.
    template <class V> friend void visit(Damageable& d, V& v) {
        v("initHp", d.initHp_);
        v("canBeDamaged", d.canBeDamaged);
    }

private:
    void RaiseDie(const DamagerData& killer);

    int initHp_ = 100;
    int currentHp_ = 100;
    unsigned deaths_ = 0; // deaths notified so far
};

// Converts a computed (float) damage or heal amount to health points: rounded to nearest,
// NaN, infinite and negative values give 0 with a warning, huge values are capped.
int ToHealthAmount(float amount);

} // namespace VARN::Damageable

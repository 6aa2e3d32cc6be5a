#pragma once
// Regenerates a Damageable after it stops being hit.
//
// Every hit (the killing one included) restarts the whole thing: wait `healDelay` seconds of
// game time, then heal the missing health back in ticks of `tickDuration`, at a constant rate
// of InitHp / `healDuration` per second, in whole points; the first tick heals at once. All
// waits run in game time, so bullet time slows the regeneration and a time scale of 0 holds it.
//
// Non-positive or NaN durations heal what is missing in one go. A watched component destroyed
// while the sequence waits ends the sequence; so does destroying or deactivating this one.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/sequence/SequenceRunner.h"
#include "game/health/Damageable.h"

namespace VARN::Damageable {

// Authored timings of a regeneration.
struct DamageableRegenDelayConf {
    float healDelay = 1.0f;     // seconds after the last hit
    float healDuration = 2.0f;  // seconds from 0 to full health
    float tickDuration = 0.15f; // seconds between ticks
};

template <class V> void visit(DamageableRegenDelayConf& r, V& v) {
    v("healDelay", r.healDelay);
    v("healDuration", r.healDuration);
    v("tickDuration", r.tickDuration);
}

class DamageableRegenDelay : public engine::Component {
public:
    // `watched`: when null, the first Damageable on the object or its ancestors.
    explicit DamageableRegenDelay(Damageable* watched = nullptr, DamageableRegenDelayConf conf = {});

    DamageableRegenDelayConf conf;

    Damageable* damageable() const { return damageable_.Get(); }
    // True while a delayed or ticking regeneration is in progress.
    bool Regenerating() const;

    // Starts healing the missing health at once (no delay). Nothing when at full health.
    void ForceHeal();

    void Start() override;
    void OnDestroy() override;

    template <class V> friend void visit(DamageableRegenDelay& r, V& v) { visit(r.conf, v); }

private:
    void OnHit();
    engine::Task HealAfterDelay(float delay, int missing, float duration);
    engine::Task HealSequence(int missing, float duration);
    float MissingDuration(const Damageable& d) const;
    void Restart(engine::Task task);

    engine::Handle<Damageable> damageable_;
    engine::Subscription hitSubscription_;
    engine::SequenceId running_;
};

} // namespace VARN::Damageable

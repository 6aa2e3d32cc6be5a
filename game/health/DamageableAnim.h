#pragma once
// Sets animator triggers on hit, death and heal.
//
// The animator is the one given, else the first Animator on the object or below it.
// At creation each trigger is checked against the animator; a trigger the animator lacks (or an
// empty name) is never set. With no animator nothing happens.
#include "engine/anim/Animator.h"
#include "game/health/AnimatorCachedParameter.h"
#include "game/health/DamageableListener.h"

namespace VARN::Damageable {

class DamageableAnim : public DamageableListener {
public:
    explicit DamageableAnim(engine::anim::Animator* animator = nullptr, Damageable* watched = nullptr);

    AnimatorCachedParameter hitTrigger = "Hit";
    AnimatorCachedParameter dieTrigger = "Die";
    AnimatorCachedParameter healTrigger = "Heal";

    engine::anim::Animator* anim() const { return anim_.Get(); }

    // Authored trigger names (read before creation, when the triggers are checked).
    template <class V> friend void visit(DamageableAnim& r, V& v) {
        std::string hit = r.hitTrigger.name(), die = r.dieTrigger.name(), heal = r.healTrigger.name();
        v("hitTrigger", hit);
        v("dieTrigger", die);
        v("healTrigger", heal);
        r.hitTrigger = hit;
        r.dieTrigger = die;
        r.healTrigger = heal;
    }

    void OnHit(const DamageableHitData& hit) override;
    void OnDie(const DamageableDieData& die) override;
    void OnHeal(const DamageableHealData& heal) override;

protected:
    void OnBound(Damageable& watched) override;

private:
    void Fire(const AnimatorCachedParameter& trigger);
    engine::Handle<engine::anim::Animator> anim_;
};

} // namespace VARN::Damageable

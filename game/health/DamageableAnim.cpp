#include "game/health/DamageableAnim.h"

#include "engine/scene/GameObject.h"

namespace VARN::Damageable {

DamageableAnim::DamageableAnim(engine::anim::Animator* animator, Damageable* watched)
    : DamageableListener(watched), anim_(engine::Handle<engine::anim::Animator>::From(animator)) {}

void DamageableAnim::OnBound(Damageable& /*watched*/) {
    engine::anim::Animator* a = anim_.Get();
    if (!a) {
        a = gameObject().GetComponentInChildren<engine::anim::Animator>(true);
        anim_ = engine::Handle<engine::anim::Animator>::From(a);
    }
    if (a) {
        hitTrigger.Check(*a);
        dieTrigger.Check(*a);
        healTrigger.Check(*a);
    }
}

void DamageableAnim::Fire(const AnimatorCachedParameter& trigger) {
    if (engine::anim::Animator* a = anim_.Get(); a && trigger.valid()) {
        a->SetTrigger(trigger.Hash());
    }
}

void DamageableAnim::OnHit(const DamageableHitData& /*hit*/) {
    Fire(hitTrigger);
}
void DamageableAnim::OnDie(const DamageableDieData& /*die*/) {
    Fire(dieTrigger);
}
void DamageableAnim::OnHeal(const DamageableHealData& /*heal*/) {
    Fire(healTrigger);
}

} // namespace VARN::Damageable

#include "game/zombies/DamageableAnim.h"

#include "engine/scene/GameObject.h"

namespace VARN::Damageable {

DamageableAnim::DamageableAnim(DamageableAnimator* animator, Damageable* watched)
    : DamageableListener(watched), anim_(engine::Handle<DamageableAnimator>::From(animator)) {}

void DamageableAnim::OnBound(Damageable& /*watched*/) {
    DamageableAnimator* a = anim_.Get();
    if (!a) {
        a = gameObject().GetComponentInChildren<DamageableAnimator>(true);
        anim_ = engine::Handle<DamageableAnimator>::From(a);
    }
    if (a) {
        hitTrigger.Check(*a);
        dieTrigger.Check(*a);
        healTrigger.Check(*a);
    }
}

void DamageableAnim::Fire(const AnimatorCachedParameter& trigger) {
    if (DamageableAnimator* a = anim_.Get(); a && trigger.valid()) {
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

#pragma once
// The records that travel with every hit, heal and death. Small values, copied by value.
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace VARN::Damageable {

// Who or what dealt damage, and how a kill should look.
struct DamagerData {
    engine::Handle<engine::GameObject> damager; // shooter, attacking zombie, explosion... or none
    float extraForceAddRatio = 0.0f;            // death push force is multiplied by 1 + this
    float detachBodyPartChance = 0.0f;          // 0..1: chance a killed body part breaks off
};

// Authored parts of a damager (the node is set at run time).
template <class V> void visit(DamagerData& r, V& v) {
    v("extraForceAddRatio", r.extraForceAddRatio);
    v("detachBodyPartChance", r.detachBodyPartChance);
}

struct DamageableHitData {
    DamagerData damager;
    int initialDamage = 0;   // requested
    int effectiveDamage = 0; // actually removed, never more than the health there was
};

struct DamageableDieData {
    DamagerData killer; // empty for an explicit kill
};

struct DamageableHealData {
    int initialHeal = 0;   // requested
    int effectiveHeal = 0; // actually added, never beyond the maximum
};

} // namespace VARN::Damageable

#pragma once
// Radius damage: every collider on `damagesMask` within `explosionRadius` hurts the damageable
// on it or its parents, with a linear falloff from the centre by default, then the explosion
// effect plays. Grenades and explosive props use it.
//
//   explosion->maxDamages = 100;
//   explosion->Explode();      // 60 to a collider 2 m away with radius 5 and falloff
//
// The distance is measured to each collider's transform position, and each collider counts on
// its own (a damageable with two colliders in range is hit twice). Colliders without a
// damageable are skipped. A non-positive or NaN radius damages nothing, with a warning.
// Layers outside the mask are never searched, so walls on other layers do not shield and
// victims on other layers are never hurt.
#include "engine/data/TemplateRefs.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <vector>

namespace engine {
class Collider;
}

namespace horde {

class Explosion : public engine::Component {
public:
    engine::LayerMask damagesMask = engine::kDefaultRaycastLayers;
    float explosionRadius = 5.0f;
    int maxDamages = 100;
    bool reduceDamagesWithDist = true;
    float extraDamageForceAddRatio = 3.0f;
    float detachBodyPartChance = 0.5f;
    engine::data::TemplateRef explosionFx;
    const VARN::Toolkit::Pooling::ObjectTemplate* explosionFxObject = nullptr; // code-built effect

    // Damage a collider at distance `d` takes.
    int DamageAt(float d) const;
    void Explode();

    // How many damage calls the last explosion made.
    int lastVictims() const { return lastVictims_; }

private:
    std::vector<engine::Collider*> found_;
    int lastVictims_ = 0;
};
template <class V> void visit(Explosion& e, V& v) {
    v("damagesMask", e.damagesMask);
    v("explosionRadius", e.explosionRadius);
    v("maxDamages", e.maxDamages);
    v("reduceDamagesWithDist", e.reduceDamagesWithDist);
    v("extraDamageForceAddRatio", e.extraDamageForceAddRatio);
    v("detachBodyPartChance", e.detachBodyPartChance);
    v("explosionFx", e.explosionFx);
}

} // namespace horde

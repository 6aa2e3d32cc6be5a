#pragma once
// A practice target: its health follows an upgradable value, and each hit plays an effect and
// takes one point.
//
//   target->templateNumberValue = upgradeValue;   // refreshed whenever the value's level changes
//   target->OnHit();                              // effect, then 1 damage with no damager
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <optional>

namespace VARN::Damageable {
class Damageable;
class DamageableFxPlayer;
} // namespace VARN::Damageable

namespace VARN::Toolkit::Pooling {
class ObjectTemplate;
}

namespace horde {

// A number that upgrades change (the upgrades' level handler behind it).
class UpgradableNumber : public engine::Component {
public:
    // None when the value has no current level.
    virtual std::optional<float> CurrentValue() const = 0;
    engine::Event<> onRefresh;
};

class SampleTarget : public engine::Component {
public:
    const VARN::Toolkit::Pooling::ObjectTemplate* hitFx = nullptr;
    engine::Handle<UpgradableNumber> templateNumberValue;
    engine::Handle<VARN::Damageable::Damageable> damageable;

    bool IsAlive() const;
    // The value's current value truncated, or 1 without one.
    int GetMaxHp() const;
    // The damageable's maximum (and health) become GetMaxHp().
    void Refresh();
    void OnHit();

    void Start() override;

private:
    engine::Subscription refreshSub_;
};

// Keeps an object at a fixed world orientation whatever its parent does.
class FixedRotation : public engine::Component {
public:
    glm::vec3 eulerWorldRotation{0.0f}; // degrees
    void Apply();
    void Update() override { Apply(); }
    template <class V> friend void visit(FixedRotation& f, V& v) {
        v("eulerWorldRotation", f.eulerWorldRotation);
    }
};

} // namespace horde

#pragma once
// A prop (a barrel, a gas can) that explodes when its health runs out, then disappears.
//
//   {"type": "ExplosiveDamageable", "fields": {"explosion": ".", "damageable": "."}}
//
// Both references default to the components on the prop's own object. A prop explodes once,
// even when its death is raised again (or by its own blast) before it is gone.
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace VARN::Damageable {
class Damageable;
}

namespace horde {

class Explosion;

class ExplosiveDamageable : public engine::Component {
public:
    engine::data::ComponentRef<Explosion> explosion;
    engine::data::ComponentRef<VARN::Damageable::Damageable> damageable;

    void Awake() override;
    bool Exploded() const { return exploded_; }

private:
    void OnDie();
    engine::Subscription dieSub_;
    bool exploded_ = false;
};

template <class V> void visit(ExplosiveDamageable& r, V& v) {
    v("explosion", r.explosion);
    v("damageable", r.damageable);
}

} // namespace horde

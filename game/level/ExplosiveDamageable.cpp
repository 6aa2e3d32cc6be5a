#include "game/level/ExplosiveDamageable.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/player/projectiles/Explosion.h"

namespace horde {

void ExplosiveDamageable::Awake() {
    if (!explosion) {
        explosion.target = engine::Handle<Explosion>::From(GetComponent<Explosion>());
    }
    if (!damageable) {
        damageable.target =
            engine::Handle<VARN::Damageable::Damageable>::From(GetComponent<VARN::Damageable::Damageable>());
    }
    VARN::Damageable::Damageable* d = damageable.get();
    if (d == nullptr) {
        engine::Log::Warning("ExplosiveDamageable " + gameObject().name() +
                             ": no health component, it cannot explode.");
        return;
    }
    dieSub_ = d->onDie.Subscribe([this](const VARN::Damageable::DamageableDieData&) { OnDie(); });
}

void ExplosiveDamageable::OnDie() {
    if (exploded_) {
        return;
    }
    exploded_ = true;
    if (Explosion* e = explosion.get()) {
        e->Explode();
    } else {
        engine::Log::Warning("ExplosiveDamageable " + gameObject().name() + ": no explosion to set off.");
    }
    scene().Destroy(&gameObject());
}

} // namespace horde

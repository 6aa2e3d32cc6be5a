#include "game/player/SampleTarget.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/health/DamageableServices.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace horde {

void SampleTarget::Start() {
    if (UpgradableNumber* v = templateNumberValue.Get()) {
        refreshSub_ = v->onRefresh.Subscribe([this] { Refresh(); });
    }
    Refresh();
}

int SampleTarget::GetMaxHp() const {
    const UpgradableNumber* v = templateNumberValue.Get();
    const std::optional<float> value = v ? v->CurrentValue() : std::nullopt;
    if (!value || !std::isfinite(*value)) {
        return 1;
    }
    // The cast drops the fraction: 12.9 gives 12, and 0.9 gives 0 rather than the fallback of 1.
    return static_cast<int>(std::trunc(*value));
}

void SampleTarget::Refresh() {
    if (VARN::Damageable::Damageable* d = damageable.Get()) {
        d->SetInitHp(GetMaxHp()); // a non-positive value is refused by the health model
    }
}

bool SampleTarget::IsAlive() const {
    const VARN::Damageable::Damageable* d = damageable.Get();
    return d != nullptr && d->Alive();
}

void SampleTarget::OnHit() {
    if (hitFx != nullptr) {
        if (auto* fx = scene().FindComponent<VARN::Damageable::DamageableFxPlayer>()) {
            fx->TryPlayInstance(hitFx, gameObject(), gameObject().parent());
        }
    }
    if (VARN::Damageable::Damageable* d = damageable.Get()) {
        d->TakeDamages(1);
    }
}

void FixedRotation::Apply() {
    transform().SetRotation(glm::quat(glm::radians(eulerWorldRotation)));
}

} // namespace horde

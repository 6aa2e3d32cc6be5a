#include "game/items/ItemActivable.h"

#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/items/IItemEffectTarget.h"

namespace horde {

void ItemActivable::Initialize(engine::Component* ui) {
    uiActivable = ui;
    _lastUseTime = -1000.0f;
    _chargesLeft = maxCharges;
}

bool ItemActivable::CanUse(IItemEffectTarget* player) {
    if (player == nullptr) {
        return false;
    }
    const auto* health = player->HealthComponent();
    if (health == nullptr || !health->Alive()) {
        return false;
    }
    if (_chargesLeft <= 0 && maxCharges != -1) {
        return false;
    }
    // With a last use at 100 and a 15 second cooldown, this turns true at 115.
    return static_cast<float>(scene().clock().time()) >= _lastUseTime + cooldownSeconds;
}

// Checks CanUse itself, so a refused call spends no charge and leaves the cooldown untouched.
void ItemActivable::Use(IItemEffectTarget* player) {
    if (!CanUse(player)) {
        return;
    }
    Execute(*player);
    _lastUseTime = static_cast<float>(scene().clock().time());
    if (maxCharges != -1) {
        --_chargesLeft; // unlimited kits keep their count instead of running down forever
    }
}

} // namespace horde

/*
 * Decides when a live item can be used and runs its effects. Use checks the cooldown, executes the
 * rows matching the item's rarity, then stamps the time from which CanUse and GetRemainingCooldown
 * count.
 */
#include "game/items/ItemRuntime.h"

#include "engine/scene/Scene.h"
#include "game/items/ItemEffectSO.h"

#include <algorithm>

namespace horde {

const ActivableData* ItemRuntime::Activable() const {
    return dynamic_cast<const ActivableData*>(itemDef.Data());
}

float ItemRuntime::Now() const {
    return static_cast<float>(scene().clock().time());
}

const ActivableStat& ItemRuntime::GetActivableStats() const {
    static const ActivableStat kNone{};
    const ActivableData* a = Activable();
    return a ? a->GetActivableStats(itemDef.Rarity()) : kNone;
}

float ItemRuntime::Cooldown() const {
    // The factor is held between 0.1 and 1, so a 15 s cooldown cannot drop below 1.5 s.
    return GetActivableStats().cooldown * std::clamp(cooldownFactor, 0.1f, 1.0f);
}

bool ItemRuntime::CanUse() const {
    if (Activable() == nullptr) {
        return true;
    }
    return Now() >= _lastUseTime + Cooldown();
}

void ItemRuntime::Use(IItemEffectTarget* player) {
    const ActivableData* a = Activable();
    if (a == nullptr || !CanUse()) {
        return;
    }
    for (const EffectPerRarity& row : a->effects) {
        // Unlike the cooldown row, effects have no first-row fallback: without a matching rarity
        // nothing runs, yet the cooldown still starts.
        if (!SameRarity(row.rarity.get(), itemDef.Rarity())) {
            continue;
        }
        if (const ItemEffectSO* effect = row.effect.get()) {
            effect->Execute(EffectContext{player, this, row});
        }
    }
    _lastUseTime = Now();
}

float ItemRuntime::GetRemainingCooldown() const {
    if (Activable() == nullptr) {
        return 0.0f;
    }
    const float cooldown = Cooldown();
    if (!(cooldown > 0.0f)) {
        return 0.0f;
    }
    // Fraction still to wait: 6 s into a 15 s cooldown gives (15 - 6) / 15 = 0.6.
    return std::clamp((cooldown - (Now() - _lastUseTime)) / cooldown, 0.0f, 1.0f);
}

} // namespace horde

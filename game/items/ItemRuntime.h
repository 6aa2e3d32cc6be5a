#pragma once
// The component on an item's live object: its ItemDef and, for activables, the cooldown.
//
//   auto* rt = go->AddComponent<ItemRuntime>();
//   rt->itemDef = ItemDef{medkit, rare, 0};
//   if (rt->CanUse()) rt->Use(player);    // runs the rarity's effects, starts the cooldown
//   float c = rt->GetRemainingCooldown(); // 1 right after a use, 0 when ready
//
// Times are game time (the scene clock's scaled time), so bullet time lengthens cooldowns.
#include "engine/scene/Component.h"
#include "game/items/ItemDef.h"

namespace horde {

class IItemEffectTarget;

class ItemRuntime : public engine::Component {
public:
    ItemDef itemDef;
    float _lastUseTime = -999.0f;
    // Shortens cooldowns (equipped perks set it; 1 = none, never below 0.1).
    float cooldownFactor = 1.0f;

    const ActivableData* Activable() const;
    // True for every item that is not an activable; for an activable, once its cooldown passed.
    bool CanUse() const;
    // For a usable activable: runs every effect row of the item's rarity, in order, then starts
    // the cooldown (even when no row matched). Anything else does nothing.
    void Use(IItemEffectTarget* player);
    // The matched stats row (first of the rarity, else the first row); a default row for an
    // item that is not an activable.
    const ActivableStat& GetActivableStats() const;
    // The cooldown after perks, in seconds.
    float Cooldown() const;
    // (cooldown - elapsed) / cooldown in [0, 1]; 0 for a zero cooldown or a non-activable.
    float GetRemainingCooldown() const;

private:
    float Now() const;
};

} // namespace horde

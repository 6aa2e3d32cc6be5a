#pragma once
// What the equipped perks add up to. Perks stack multiplicatively:
//   MaxHealth          + value to the maximum health (summed)
//   Damage, FireRate   x (1 + value) on the player's multiplier
//   CooldownReduction  x (1 - value) on activable cooldowns, each value clamped to 0..0.9
// Totals are recomputed from the equipped list, so removing a perk removes exactly what it added.
//
//   PerkTotals t = ComputePerkTotals(perkDatas);
#include "game/items/ItemData.h"

#include <vector>

namespace horde {

struct PerkTotals {
    int maxHealth = 0;
    float damage = 1.0f;
    float fireRate = 1.0f;
    float cooldownFactor = 1.0f; // never below 0.1 (a single perk is capped at 0.9 reduction too)
};

// Null entries are skipped; non-finite values are ignored.
PerkTotals ComputePerkTotals(const std::vector<const PerkData*>& perks);

} // namespace horde

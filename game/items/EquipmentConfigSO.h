#pragma once
// Slot limits of the player's equipment and what a new player starts with.
//
//   {"config": {"weaponSlots": 1, "activableSlots": 1, "perkSlots": 3},
//    "startingWeapons": [{"data": "pistol", "rarity": "rarity_common", "level": 0}],
//    "startingActivablesIds": [], "startingPerksIds": []}
#include "game/items/ItemDef.h"

#include <vector>

namespace horde {

struct EquipmentConfigSO {
    int weaponSlots = 1;
    int activableSlots = 1;
    int perkSlots = 3;
};
template <class V> void visit(EquipmentConfigSO& r, V& v) {
    v("weaponSlots", r.weaponSlots);
    v("activableSlots", r.activableSlots);
    v("perkSlots", r.perkSlots);
}

struct PlayerEquipmentDef {
    EquipmentConfigSO config;
    std::vector<ItemDef> startingWeapons;
    std::vector<ItemDef> startingActivablesIds;
    std::vector<ItemDef> startingPerksIds;
};
template <class V> void visit(PlayerEquipmentDef& r, V& v) {
    v("config", r.config);
    v("startingWeapons", r.startingWeapons);
    v("startingActivablesIds", r.startingActivablesIds);
    v("startingPerksIds", r.startingPerksIds);
}

} // namespace horde

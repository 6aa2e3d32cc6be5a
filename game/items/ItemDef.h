#pragma once
// Which item, of which rarity, at which level: what a live item carries and what the player's
// equipment is remembered as between waves.
//
//   ItemDef def{medkit, rare, 2};      // shown to the player as "Lvl.3"
//   if (def.Is(ItemCategory::Weapon)) ...
//
// Authored as {"data": "<item id>", "rarity": "<rarity id>", "level": 0}.
#include "game/items/ItemData.h"

#include <string>

namespace horde {

struct ItemDef {
    engine::data::RecordRef<ItemData> data;
    RarityRef rarity;
    int level = 0;

    ItemDef() = default;
    ItemDef(const ItemData* d, const RarityDefinition* r, int lvl) : level(lvl) {
        data.record = d;
        data.id = d ? d->id : std::string{};
        rarity.record = r;
        rarity.id = r ? r->id : std::string{};
    }

    const ItemData* Data() const { return data.get(); }
    const RarityDefinition* Rarity() const { return rarity.get(); }
    bool Is(ItemCategory c) const { return data.get() != nullptr && data->Kind() == c; }
    // "Lvl.{level + 1}".
    std::string LevelLabel() const { return "Lvl." + std::to_string(level + 1); }
};
template <class V> void visit(ItemDef& r, V& v) {
    v("data", r.data);
    v("rarity", r.rarity);
    v("level", r.level);
}

} // namespace horde

#pragma once
// Loot tables: which pool, which item, which rarity and which level a reward offers.
//
//   {"id": "pool_weapons", "poolCategory": "Weapon",
//    "entries": [{"item": "pistol", "weight": 3}, {"item": "shotgun", "weight": 1}]}
//   {"id": "waves_default",
//    "dropChancePerRarity": [{"rarity": "rarity_common", "dropChance": 60}, ...],
//    "levelChancePerWave": [0.2, 0.3, 0.5],
//    "weightedPoolPerType": [{"element": "pool_weapons", "weight": 2}, ...]}
//
// Draws on bad tables give nothing (null) rather than guessing; the spawner warns and offers
// nothing in that case.
#include "game/items/ItemData.h"
#include "game/toolkit/random/RandomPool.h"

#include <string>
#include <vector>

namespace horde {

struct LootPoolSO {
    struct Entry {
        engine::data::RecordRef<ItemData> item;
        float weight = 1.0f;
    };
    std::string id;
    ItemCategory poolCategory = ItemCategory::Weapon; // a label for authors
    std::vector<Entry> entries;

    // r = next double * total weight; the first entry with r <= its weight (after subtracting
    // the ones before) wins. Null for no entry, no positive total, or an unresolved item.
    const ItemData* GetRandomItem(VARN::Toolkit::Random& rng) const;
};
template <class V> void visit(LootPoolSO::Entry& r, V& v) {
    v("item", r.item);
    v("weight", r.weight);
}
template <class V> void visit(LootPoolSO& r, V& v) {
    v("id", r.id);
    v("poolCategory", r.poolCategory);
    v("entries", r.entries);
}

struct RarityDropChance {
    RarityRef rarity;
    float dropChance = 0.0f;
};
template <class V> void visit(RarityDropChance& r, V& v) {
    v("rarity", r.rarity);
    v("dropChance", r.dropChance);
}

using LootPoolRef = engine::data::RecordRef<LootPoolSO>;

struct WaveLootTableSO {
    std::string id;
    std::vector<RarityDropChance> dropChancePerRarity;
    std::vector<float> levelChancePerWave;
    std::vector<VARN::Toolkit::RandomPoolElement<LootPoolRef>> weightedPoolPerType;

    // Rarity for a uniform value v in [0, 1]: the first running total >= sum * v, else the
    // last entry; entries without a positive chance never win; null when none has one.
    const RarityDefinition* RarityForValue(double v) const;
    // Authoring checks: the sums are about 100.
    bool ValidateRarityTotal() const;
    bool ValidateLevelTotal() const;
};
template <class V> void visit(WaveLootTableSO& r, V& v) {
    v("id", r.id);
    v("dropChancePerRarity", r.dropChancePerRarity);
    v("levelChancePerWave", r.levelChancePerWave);
    v("weightedPoolPerType", r.weightedPoolPerType);
}

// |100 - sum| < max(1e-6 * max(|sum|, 100), 8 * smallest positive float).
bool ApproximatelyHundred(double sum);

} // namespace horde

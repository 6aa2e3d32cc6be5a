#pragma once
// Creates one pickup from a wave loot table: a pool, an item of the pool, a rarity and a level
// that grows with the wave, keeping the pickups offered together distinct.
//
//   spawner->table = catalog.FindTable("waves_default");
//   spawner->Setup(waveIdx, shared);              // `shared` outlives every spawner of the wave end
//   LootObject* pickup = spawner->SpawnPickup(pos);
//
// Draws: pool and item by the table's weights with `rng`, rarity by the chances with the shared
// generator (SharedRandom), level = the wave index capped at the table's last wave, one more
// with that wave's chance. A forced loot (LootSpawner::forceNextLoot...) wins once.
// A table that gives no pool, item or rarity, or an item that has no pickup to show, logs a
// warning naming the table and SpawnPickup returns null: no offer rather than a broken one.
#include "engine/scene/Component.h"
#include "game/items/LootTables.h"
#include "game/toolkit/random/Random.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <unordered_set>

namespace horde {

class LootObject;

class LootSpawner : public engine::Component {
public:
    engine::data::RecordRef<WaveLootTableSO> table;
    int currentWaveIndex = 0;
    // Seeded from the shared generator at creation, so a seeded run replays its loot.
    VARN::Toolkit::Random rng;
    std::unordered_set<std::string>* uniqueLootSet = nullptr;

    // The forced next loot, shared by every spawner (the tutorial sets it).
    static inline const ItemData* forceNextLoot = nullptr;
    static inline const RarityDefinition* forceNextLootRarity = nullptr;
    static inline int forceNextLootLevel = 0;

    LootSpawner();

    void Setup(int waveIndex, std::unordered_set<std::string>* sharedLootSet);
    LootObject* SpawnPickup(const glm::vec3& pos);
    // Spawns exactly that item under the spawner's parent. Null (with a warning) without data.
    LootObject* SpawnPickup(const glm::vec3& pos, const ItemData* data, const RarityDefinition* rarity,
                            int level);

    const LootPoolSO* RollPool();
    const ItemData* RollItem(const LootPoolSO* pool);
    const RarityDefinition* ComputeRarity();
    int ComputeLevel(ItemCategory category);
    static std::string MakeLootKey(const ItemData* data, const RarityDefinition* rarity, int level);

private:
    struct Draw {
        const ItemData* item = nullptr;
        const RarityDefinition* rarity = nullptr;
        int level = 0;
    };
    // Null item when the table cannot give one.
    Draw DrawOnce();
    std::string TableName() const;
};

template <class V> void visit(LootSpawner& r, V& v) {
    v("table", r.table);
}

} // namespace horde

/*
 * Draws an item, rarity and level from the wave table, then builds a pickup carrying them. Setup
 * supplies the wave index and the set of keys shared between spawners. The position-only
 * SpawnPickup chooses what to offer, and the explicit overload builds the object for forced and
 * drawn loot alike. Both the forced loot and the key set are shared state, so one spawner's call
 * affects what the others offer.
 */
#include "game/items/LootSpawner.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/items/ItemObjects.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/toolkit/random/SharedRandom.h"

#include <algorithm>

namespace horde {

// Takes one value from the shared generator, so the order in which spawners are created affects
// their seeds.
LootSpawner::LootSpawner() : rng(VARN::Toolkit::SharedRandom::Generator().NextUInt32()) {}

void LootSpawner::Setup(int waveIndex, std::unordered_set<std::string>* sharedLootSet) {
    currentWaveIndex = waveIndex;
    uniqueLootSet = sharedLootSet;
}

std::string LootSpawner::TableName() const {
    return table.id.empty() ? std::string("(none)") : table.id;
}

const LootPoolSO* LootSpawner::RollPool() {
    const WaveLootTableSO* t = table.get();
    if (t == nullptr) {
        return nullptr;
    }
    const auto* e = VARN::Toolkit::RandomPoolUtils::DrawRawElementFromPool(rng, t->weightedPoolPerType);
    return e ? e->element.get() : nullptr;
}

const ItemData* LootSpawner::RollItem(const LootPoolSO* pool) {
    return pool ? pool->GetRandomItem(rng) : nullptr;
}

const RarityDefinition* LootSpawner::ComputeRarity() {
    const WaveLootTableSO* t = table.get();
    if (t == nullptr) {
        return nullptr;
    }
    return t->RarityForValue(VARN::Toolkit::SharedRandom::Generator().NextDouble());
}

int LootSpawner::ComputeLevel(ItemCategory /*category*/) {
    const WaveLootTableSO* t = table.get();
    const int w = currentWaveIndex;
    // Without level chances the level is simply the wave index, raised to 0 if negative.
    if (t == nullptr || t->levelChancePerWave.empty()) {
        return std::max(w, 0);
    }
    const int n = static_cast<int>(t->levelChancePerWave.size());
    const int capped = std::min(w, n - 1);
    // With chances {0.2, 0.3, 0.5} and wave 1, the chance is 0.3: a draw of 0.25 gives level 2, a
    // draw of 0.8 gives level 1. A negative wave reads the first entry.
    const float chance = t->levelChancePerWave[static_cast<size_t>(std::max(capped, 0))];
    if (rng.NextDouble() <= chance) {
        return w + 1;
    }
    return w < 0 ? 0 : capped;
}

// Item "pistol", rarity "rarity_common" and level 2 give "pistol_rarity_common_2". A null item or
// rarity contributes an empty part.
std::string LootSpawner::MakeLootKey(const ItemData* data, const RarityDefinition* rarity, int level) {
    return (data ? data->id : std::string{}) + "_" + (rarity ? rarity->id : std::string{}) + "_" +
           std::to_string(level);
}

LootSpawner::Draw LootSpawner::DrawOnce() {
    Draw d;
    const LootPoolSO* pool = RollPool();
    d.item = RollItem(pool);
    d.rarity = ComputeRarity();
    d.level = ComputeLevel(d.item ? d.item->category : ItemCategory::Weapon);
    return d;
}

LootObject* LootSpawner::SpawnPickup(const glm::vec3& pos) {
    // Forced loot comes before the table check, so it works without a table, and it neither
    // consults nor fills uniqueLootSet.
    if (forceNextLoot != nullptr) {
        const ItemData* data = forceNextLoot;
        LootObject* pickup = SpawnPickup(pos, data, forceNextLootRarity, forceNextLootLevel);
        forceNextLoot = nullptr;
        return pickup;
    }
    if (table.get() == nullptr) {
        engine::Log::Warning("LootSpawner on " + gameObject().name() + ": no loot table, no offer.");
        return nullptr;
    }
    for (int attempt = 0; attempt < 10; ++attempt) {
        Draw d = DrawOnce();
        if (d.item == nullptr || d.rarity == nullptr) {
            engine::Log::Warning("LootSpawner: loot table \"" + TableName() +
                                 "\" gives no item or rarity (empty lists or zero weights), no offer.");
            return nullptr;
        }
        // insert reports true only for a key not yet in the set, so this both tests and reserves
        // the combination. Without a set the first valid draw is accepted.
        if (uniqueLootSet == nullptr ||
            uniqueLootSet->insert(MakeLootKey(d.item, d.rarity, d.level)).second) {
            return SpawnPickup(pos, d.item, d.rarity, d.level);
        }
    }
    engine::Log::Warning("LootSpawner: trop de duplicatas, loot forcé.");
    // After ten duplicates one more draw is accepted without consulting the set, so a small pool
    // still yields an offer and the loop stays bounded.
    Draw d = DrawOnce();
    if (d.item == nullptr || d.rarity == nullptr) {
        return nullptr;
    }
    return SpawnPickup(pos, d.item, d.rarity, d.level);
}

LootObject* LootSpawner::SpawnPickup(const glm::vec3& pos, const ItemData* data,
                                     const RarityDefinition* rarity, int level) {
    forceNextLoot = nullptr; // any explicit spawn consumes a pending forced loot
    if (data == nullptr) {
        engine::Log::Warning("LootSpawner on " + gameObject().name() + ": no item to spawn, no offer.");
        return nullptr;
    }
    engine::GameObject* go = InstantiateItemObject(scene(), data->lootObject, gameObject().parent(), pos,
                                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* pickup = go->GetComponent<LootObject>();
    if (pickup == nullptr) {
        pickup = go->AddComponent<LootObject>(); // a stand-in pickup still offers the item
    }
    auto* rt = go->AddComponent<ItemRuntime>();
    // The def must be filled in before Setup, which reads its rarity to pick the effect.
    rt->itemDef = ItemDef(data, rarity, level);
    pickup->Setup();
    return pickup;
}

} // namespace horde

#pragma once
// Every authored item asset of a content folder, loaded and cross-checked:
//
//   items/rarities.json      [RarityDefinition...]
//   items/effects.json       [{"id", "type": "HealEffectSO" | ...}...]
//   items/weapons.json       [WeaponData...]      items/activables.json  [ActivableData...]
//   items/perks.json         [PerkData...]
//   items/loot_pools.json    [LootPoolSO...]      items/loot_tables.json [WaveLootTableSO...]
//   items/equipment.json     PlayerEquipmentDef
//
//   engine::data::LoadErrors errors;
//   auto items = LoadItemCatalog("content", errors);   // never null; usable when errors is empty
//   const ItemData* pistol = items->FindItem("pistol");
//
// References by id (rarities, effects, items, pools) are resolved here; an unknown id is an
// error naming the file and JSON path, and the reference stays null. Ids must be unique per kind.
#include "engine/data/RecordCatalog.h"
#include "game/items/EquipmentConfigSO.h"
#include "game/items/ItemData.h"
#include "game/items/ItemEffectSO.h"
#include "game/items/LootTables.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace horde {

struct ItemCatalog {
    std::vector<std::unique_ptr<RarityDefinition>> rarities;
    std::vector<std::unique_ptr<ItemEffectSO>> effects;
    std::vector<std::unique_ptr<ItemData>> items;
    std::vector<std::unique_ptr<LootPoolSO>> pools;
    std::vector<std::unique_ptr<WaveLootTableSO>> tables;
    PlayerEquipmentDef equipment;

    // Null for an unknown id.
    const RarityDefinition* FindRarity(std::string_view id) const;
    const ItemEffectSO* FindEffect(std::string_view id) const;
    const ItemData* FindItem(std::string_view id) const;
    const LootPoolSO* FindPool(std::string_view id) const;
    const WaveLootTableSO* FindTable(std::string_view id) const;

    // Adds every asset to `records` under its id, so templates can name them.
    void RegisterRecords(engine::data::RecordCatalog& records) const;
};

// Never null. A missing items folder is one error; a missing file is an empty list.
std::unique_ptr<ItemCatalog> LoadItemCatalog(const std::string& contentDir, engine::data::LoadErrors& errors);

// Resolves every reference of `catalog` by id; unknown ids are reported with their file.
void ResolveItemCatalog(ItemCatalog& catalog, engine::data::LoadErrors& errors);

} // namespace horde

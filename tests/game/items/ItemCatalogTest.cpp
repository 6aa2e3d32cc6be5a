/*
 * Loads item catalogs from JSON and checks both outcomes: the game's own content has to load
 * without errors, and broken content has to name each mistake by file and path. LoadItemCatalog
 * does not stop at the first problem; it collects errors in a list and still returns a catalog.
 * The tests therefore read the error list first and then look at what the catalog holds.
 */
#include "game/items/ItemCatalog.h"

#include "../testing/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace horde {
namespace {

// Puts one error on each line, so a test can search the text for a message and print it all on
// failure.
std::string Joined(const engine::data::LoadErrors& errors) {
    std::string out;
    for (const auto& e : errors) {
        out += e.ToString() + "\n";
    }
    return out;
}

TEST(ItemCatalog, DefaultContentLoadsCleanAndIsComplete) {
    engine::data::LoadErrors errors;
    auto c = LoadItemCatalog(HORDE_CONTENT_DIR, errors);
    // Stops the test here, because the checks below would only repeat the causes that these
    // messages name.
    ASSERT_TRUE(errors.empty()) << Joined(errors);

    int weapons = 0, activables = 0, perks = 0;
    for (const auto& item : c->items) {
        // The comparison is a bool, so it adds 1 for a match and 0 otherwise.
        weapons += item->Kind() == ItemCategory::Weapon;
        activables += item->Kind() == ItemCategory::Activable;
        perks += item->Kind() == ItemCategory::Perk;
        // The category is stored data while Kind comes from the item itself, so the two could
        // disagree.
        EXPECT_EQ(item->category, item->Kind()) << item->id;
        // Every rarity a table can draw has its own row, so no item silently falls back.
        for (const auto& rarity : c->rarities) {
            if (const auto* w = dynamic_cast<const WeaponData*>(item.get())) {
                // A rarity without a row still gets one back, so a null test would prove nothing;
                // the row's own rarity is compared instead.
                EXPECT_TRUE(SameRarity(w->FirstStatsFor(rarity.get())->rarity.get(), rarity.get()))
                    << item->id << " " << rarity->rarityName;
            }
        }
    }
    // Lower bounds, so new items can be added without touching the test, whereas the number of
    // rarities below is exact.
    EXPECT_GE(weapons, 6);
    EXPECT_GE(activables, 3);
    EXPECT_GE(perks, 4);
    for (const char* id : {"pistol", "rifle", "shotgun", "grenade", "medkit", "adrenaline"}) {
        EXPECT_NE(c->FindItem(id), nullptr) << id;
    }
    EXPECT_EQ(c->rarities.size(), 4u);
    for (const auto& t : c->tables) {
        EXPECT_TRUE(t->ValidateRarityTotal()) << t->id;
    }
    ASSERT_EQ(c->equipment.startingWeapons.size(), 1u);
    // Compares pointers: the starting weapon must refer to the catalog's own item and not to a
    // duplicate.
    EXPECT_EQ(c->equipment.startingWeapons[0].Data(), c->FindItem("pistol"));

    engine::data::RecordCatalog records;
    c->RegisterRecords(records);
    // The records hand out the same object as the catalog, found by its id.
    EXPECT_EQ(records.Find<ItemData>("shotgun"), c->FindItem("shotgun"));
    EXPECT_NE(records.Find<WaveLootTableSO>("loot_waves_default"), nullptr);
}

TEST(ItemCatalog, ReportsEveryBrokenReferenceWithFileAndPath) {
    test::TempFolder dir;
    // The files below are written into this subfolder, so it has to exist first.
    std::filesystem::create_directories(dir.File("items"));
    test::WriteAll(dir.File("items/rarities.json"),
                   R"([{"id": "rarity_common", "rarityName": "Common"}, {"id": "rarity_common"}])");
    test::WriteAll(dir.File("items/effects.json"), R"([{"id": "boom", "type": "NukeEffectSO"}])");
    test::WriteAll(dir.File("items/weapons.json"),
                   R"([{"id": "pistol", "statsPerRarity": [{"rarity": "rarity_mythic"}], "colour": 1},
                       {"id": "toy", "statsPerRarity": []}])");
    test::WriteAll(dir.File("items/loot_pools.json"),
                   R"([{"id": "pool", "entries": [{"item": "laser", "weight": 1}]}])");
    test::WriteAll(dir.File("items/loot_tables.json"),
                   R"([{"id": "t", "weightedPoolPerType": [{"element": "nopool", "weight": 1}],
                        "dropChancePerRarity": [{"rarity": "rarity_common", "dropChance": 100}]},
                       {"id": "empty"}])");
    test::WriteAll(dir.File("items/equipment.json"),
                   R"({"startingWeapons": [{"data": "pistol", "rarity": "rarity_gold"}]})");
    engine::data::LoadErrors errors;
    auto c = LoadItemCatalog(dir.path(), errors);
    const std::string all = Joined(errors);
    // Each entry is a file, the path inside its JSON and the message. A number in the path is a
    // position counted from zero, so /1/id is the id of the second record.
    for (const char* expected : {
             "items/rarities.json:/1/id: duplicate id \"rarity_common\"",
             "items/effects.json:/0/type: unknown effect type \"NukeEffectSO\"",
             "items/weapons.json:/0/statsPerRarity/0/rarity: unknown id \"rarity_mythic\"",
             "items/weapons.json:/0/colour: unknown field",
             "items/weapons.json:/1/statsPerRarity: a weapon needs at least one stats row",
             "items/loot_tables.json:/1/dropChancePerRarity: no rarity to draw",
             "items/loot_tables.json:/1/weightedPoolPerType: no pool to draw",
             "items/loot_pools.json:/0/entries/0/item: unknown id \"laser\"",
             "items/loot_tables.json:/0/weightedPoolPerType/0/element: unknown id \"nopool\"",
             "items/equipment.json:/startingWeapons/0/rarity: unknown id \"rarity_gold\"",
         }) {
        EXPECT_NE(all.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << all;
    }
    // As many as the messages listed above, so one mistake must not set off further errors
    // elsewhere.
    EXPECT_EQ(errors.size(), 10u) << all;
    // What was wrong stays null; the rest is usable.
    EXPECT_EQ(c->FindItem("pistol")->Kind(), ItemCategory::Weapon);
    // The pool entry itself is kept although its item was not found, so code that walks the
    // entries can meet a null item.
    EXPECT_EQ(c->pools[0]->entries[0].item.get(), nullptr);
}

TEST(ItemCatalog, MissingFolderIsOneError) {
    engine::data::LoadErrors errors;
    auto c = LoadItemCatalog("no/such/folder", errors);
    // The folder is reported once, not once for each file that would be in it, and the catalog
    // returned is empty but not null.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(c->items.empty());
}

} // namespace
} // namespace horde

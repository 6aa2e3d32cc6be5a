/*
 * Follows loot from the random draw to the item in hand. A table picks a pool, rarity and level,
 * the pool picks an item by weight, LootSpawner turns the result into a LootObject in the scene,
 * and Loot exchanges that for an ItemRuntime. The fixture's default table has a single outcome, a
 * Common pistol at level 0, so a test changes just the part it examines. Two pieces of state
 * outlive a spawner: the shared random generator, seeded in SetUp, and the static forced loot,
 * cleared in TearDown. The last test replaces the fixture with a template library to check which
 * objects get built.
 */
#include "ItemFixtures.h"
#include "engine/data/Template.h"
#include "engine/log/Log.h"
#include "game/items/ItemObjects.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/items/LootSpawner.h"
#include "game/items/LootTables.h"
#include "game/toolkit/random/SharedRandom.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <unordered_set>

namespace horde {
namespace {

using test::Ref;

// Points at the caller's pool instead of copying it, so a test can edit pool.entries later and the
// table sees the change.
LootPoolRef PoolRef(const LootPoolSO& p) {
    LootPoolRef ref;
    ref.id = p.id;
    ref.record = &p;
    return ref;
}

// The item is borrowed and must outlive the pool entry that refers to it.
LootPoolSO::Entry Entry(const ItemData& item, float weight) {
    LootPoolSO::Entry e;
    e.item.id = item.id;
    e.item.record = &item;
    e.weight = weight;
    return e;
}

class LootTest : public ::testing::Test {
protected:
    engine::Scene scene;
    test::Rarities r;
    std::unique_ptr<WeaponData> pistol = test::MakeWeapon("pistol", {WeaponStats{}});
    std::unique_ptr<WeaponData> rifle = test::MakeWeapon("rifle", {WeaponStats{}});
    LootPoolSO pool;
    WaveLootTableSO table;
    engine::GameObject* section = scene.CreateObject("Section");
    // Spawners report bad tables and forced duplicates as warnings; capturing them lets tests
    // check both the count and the text.
    engine::LogCapture log;

    // Copies out the warning messages in the order they were logged and leaves other levels out,
    // so unrelated log lines do not disturb the counts.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const auto& e : log.entries()) {
            if (e.level == engine::LogLevel::Warning) {
                out.push_back(e.message);
            }
        }
        return out;
    }

    // Also called directly by a test to repair the table between cases, so it must assign whole
    // lists rather than append to them.
    void SetUp() override {
        // A fixed seed makes the draws repeatable, so the statistical checks below give the same
        // result on each run.
        VARN::Toolkit::SharedRandom::Seed(1234);
        pool.id = "pool";
        pool.entries = {Entry(*pistol, 1.0f)};
        table.id = "table";
        table.dropChancePerRarity = {{Ref(r.common), 100.0f}};
        // A chance of 0 never raises the level, which keeps wave 0 at level 0.
        table.levelChancePerWave = {0.0f};
        table.weightedPoolPerType = {{PoolRef(pool), 1}};
    }
    // The pointer is static, so one left behind by a failed test would replace the first draw of
    // the next.
    void TearDown() override { LootSpawner::forceNextLoot = nullptr; }

    // Makes a new chest below section, links the table and then calls Setup. Without a shared set,
    // the spawner has no record of what other chests have offered.
    LootSpawner* Spawner(int wave = 0, std::unordered_set<std::string>* shared = nullptr) {
        auto* s = scene.CreateObject("Chest", section)->AddComponent<LootSpawner>();
        s->table.id = table.id;
        s->table.record = &table;
        s->Setup(wave, shared);
        return s;
    }
};

TEST_F(LootTest, PoolDrawFollowsTheWeightsAndSkipsZeroWeights) {
    auto sniper = test::MakeWeapon("sniper", {WeaponStats{}});
    // The item with no weight comes first on purpose: a draw of exactly 0 must not pick it. The
    // remaining weights 3 and 1 give the pistol 3 / 4 of the draws.
    pool.entries = {Entry(*sniper, 0.0f), Entry(*pistol, 3.0f), Entry(*rifle, 1.0f)};
    VARN::Toolkit::Random rng(42);
    std::map<std::string, int> counts;
    for (int i = 0; i < 10000; ++i) {
        const ItemData* item = pool.GetRandomItem(rng);
        ASSERT_NE(item, nullptr);
        ++counts[item->id];
    }
    EXPECT_EQ(counts["sniper"], 0);
    // The standard deviation at 10,000 draws is about 0.0043, so 0.02 leaves more than four of
    // them.
    EXPECT_NEAR(counts["pistol"] / 10000.0, 0.75, 0.02);

    VARN::Toolkit::Random a(7), b(7);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(pool.GetRandomItem(a), pool.GetRandomItem(b)) << "same seed, same draws";
    }
    // A total weight of 0 is treated like an empty pool and gives null, which callers have to
    // handle.
    pool.entries = {Entry(*pistol, 0.0f)};
    EXPECT_EQ(pool.GetRandomItem(rng), nullptr);
    pool.entries.clear();
    EXPECT_EQ(pool.GetRandomItem(rng), nullptr);
}

TEST_F(LootTest, RarityByRunningTotals) {
    table.dropChancePerRarity = {{Ref(r.common), 60.0f}, {Ref(r.rare), 30.0f}, {Ref(r.epic), 10.0f}};
    EXPECT_EQ(table.RarityForValue(0.65), &r.rare); // 65 passes 60, reaches 90
    EXPECT_EQ(table.RarityForValue(0.0), &r.common);
    // The limit is inclusive: a value of exactly 60 still belongs to Common.
    EXPECT_EQ(table.RarityForValue(0.6), &r.common);
    EXPECT_EQ(table.RarityForValue(1.0), &r.epic);
    // Because limits are inclusive, a value of 0 would already reach a running total of 0.
    // Rarities without a chance therefore have to be skipped, or Legendary would win here.
    table.dropChancePerRarity = {{Ref(r.legendary), 0.0f}, {Ref(r.common), 50.0f}};
    EXPECT_EQ(table.RarityForValue(0.0), &r.common) << "a rarity without chance never drops";
    table.dropChancePerRarity = {{Ref(r.common), 0.0f}};
    // When no row has a chance there is no rarity to fall back on, and the result is null, as with
    // an empty list.
    EXPECT_EQ(table.RarityForValue(0.5), nullptr);
    table.dropChancePerRarity.clear();
    EXPECT_EQ(table.RarityForValue(0.5), nullptr);
}

TEST_F(LootTest, RarityDistributionOverTenThousandDraws) {
    table.dropChancePerRarity = {
        {Ref(r.common), 60.0f}, {Ref(r.rare), 28.0f}, {Ref(r.epic), 10.0f}, {Ref(r.legendary), 2.0f}};
    LootSpawner* s = Spawner();
    std::map<std::string, int> counts;
    for (int i = 0; i < 10000; ++i) {
        ++counts[s->ComputeRarity()->rarityName];
    }
    // Binomial standard deviations at n = 10,000 are under 0.5 %; allow about four of them.
    EXPECT_NEAR(counts["Common"] / 10000.0, 0.60, 0.02);
    EXPECT_NEAR(counts["Rare"] / 10000.0, 0.28, 0.02);
    EXPECT_NEAR(counts["Epic"] / 10000.0, 0.10, 0.012);
    // The tolerance shrinks with the share: at 2 % the deviation is about 0.0014, so 0.006 is
    // still roughly four of them. The 0.02 used for Common would accept a rarity that never drops.
    EXPECT_NEAR(counts["Legendary"] / 10000.0, 0.02, 0.006);
}

TEST_F(LootTest, LevelFollowsTheWaveWithItsChanceOfOneMore) {
    // The chance is read at the wave's index, or from the last entry when the list is shorter. For
    // wave 5 with two entries that is 0.5, with a base level of 1 and a raised level of 6.
    struct Case {
        std::vector<float> chances;
        int wave;
        std::set<int> allowed;
        double raisedShare; // share of w + 1
    };
    const Case cases[] = {
        {{0.3f, 0.5f}, 5, {1, 6}, 0.5}, // base capped at n - 1, raised level not capped
        {{0.0f}, 0, {0}, 0.0},
        {{1.0f}, 0, {1}, 1.0},
        {{0.5f, 0.0f}, -1, {0}, -1.0}, // before the first wave: level 0, and no read before the list
    };
    for (const Case& c : cases) {
        table.levelChancePerWave = c.chances;
        LootSpawner* s = Spawner(c.wave);
        int raised = 0;
        for (int i = 0; i < 4000; ++i) {
            const int level = s->ComputeLevel(ItemCategory::Weapon);
            ASSERT_TRUE(c.allowed.count(level)) << "wave " << c.wave << " gave level " << level;
            // The comparison adds 1 for a raised level and 0 otherwise.
            raised += level == c.wave + 1;
        }
        // A negative share skips this check. Before the first wave, w + 1 is 0, the same as the
        // unraised level, so every draw would count as raised.
        if (c.raisedShare >= 0.0) {
            EXPECT_NEAR(raised / 4000.0, c.raisedShare, 0.03) << "wave " << c.wave;
        }
    }
}

TEST_F(LootTest, ChestsOfOneWaveEndOfferDistinctLootUntilTheyCannot) {
    // Both chests get the same set, and that is how the second learns what the first has offered.
    // The caller owns it, so it must outlive the spawners' use of it.
    std::unordered_set<std::string> shared;
    LootObject* first = Spawner(0, &shared)->SpawnPickup({1, 0, 2});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetItemDef().Data(), pistol.get());
    EXPECT_EQ(first->GetItemDef().level, 0);
    EXPECT_EQ(first->gameObject().parent(), section) << "pickups go with the section";
    EXPECT_EQ(first->transform().position(), glm::vec3(1, 0, 2));
    EXPECT_TRUE(Warnings().empty());

    // The table can only produce the key already in the set, so the spawner gives up on redrawing,
    // warns and offers the duplicate rather than nothing.
    LootObject* second = Spawner(0, &shared)->SpawnPickup({0, 0, 0});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetItemDef().Data(), pistol.get()) << "the only item, offered again";
    ASSERT_EQ(Warnings().size(), 1u);
    // The text is compared in full, so rewording the message means changing this line too.
    EXPECT_EQ(Warnings()[0], "LootSpawner: trop de duplicatas, loot forcé.");
    // Keys join item id, rarity id and level, so the same weapon at another rarity or level counts
    // as different loot. The forced duplicate adds no second entry.
    EXPECT_EQ(shared, (std::unordered_set<std::string>{"pistol_rarity_common_0"}));

    pool.entries.push_back(Entry(*rifle, 1.0f));
    // A new set is needed here, because the old one already contains the pistol.
    std::unordered_set<std::string> fresh;
    std::set<const ItemData*> offered;
    for (int i = 0; i < 2; ++i) {
        // Rarity and level are fixed by the table, so the two chests can differ only in their
        // item.
        offered.insert(Spawner(0, &fresh)->SpawnPickup({0, 0, 0})->GetItemDef().Data());
    }
    EXPECT_EQ(offered.size(), 2u) << "with two items the two chests differ";
}

// Forced loot bypasses the table, the pool and the duplicate set. The rifle, Epic and level 3 are
// all outside what the fixture's table can produce, so they must come from the static fields.
TEST_F(LootTest, ForcedLootWinsOnceThenDrawsResume) {
    LootSpawner::forceNextLoot = rifle.get();
    LootSpawner::forceNextLootRarity = &r.epic;
    LootSpawner::forceNextLootLevel = 3;
    std::unordered_set<std::string> shared;
    LootObject* forced = Spawner(0, &shared)->SpawnPickup({0, 0, 0});
    ASSERT_NE(forced, nullptr);
    EXPECT_EQ(forced->GetItemDef().Data(), rifle.get());
    EXPECT_EQ(forced->GetItemDef().Rarity(), &r.epic);
    EXPECT_EQ(forced->GetItemDef().level, 3);
    EXPECT_TRUE(shared.empty()) << "a forced key is not recorded";
    // The spawn clears the pointer itself, which is what makes the next chest draw normally.
    EXPECT_EQ(LootSpawner::forceNextLoot, nullptr);

    LootObject* next = Spawner(0, &shared)->SpawnPickup({0, 0, 0});
    EXPECT_EQ(next->GetItemDef().Data(), pistol.get());
}

TEST_F(LootTest, BadTablesOfferNothingWithAWarningNamingTheTable) {
    // Each case breaks one link of the draw, starting from a table that works.
    struct Case {
        const char* what;
        std::function<void(WaveLootTableSO&)> spoil;
    };
    const Case cases[] = {
        {"no pools", [](WaveLootTableSO& t) { t.weightedPoolPerType.clear(); }},
        {"pool weights all 0", [](WaveLootTableSO& t) { t.weightedPoolPerType[0].weight = 0; }},
        {"no rarity", [](WaveLootTableSO& t) { t.dropChancePerRarity.clear(); }},
        {"rarity chances all 0", [](WaveLootTableSO& t) { t.dropChancePerRarity[0].dropChance = 0.0f; }},
        {"empty pool", [this](WaveLootTableSO&) { pool.entries.clear(); }},
    };
    for (const Case& c : cases) {
        // Undoes the previous case's damage; without it the faults would add up, and a later case
        // could pass because of an earlier fault.
        SetUp();
        // Each case expects exactly one warning, so the one from the case before has to go.
        log.Clear();
        c.spoil(table);
        EXPECT_EQ(Spawner()->SpawnPickup({0, 0, 0}), nullptr) << c.what;
        ASSERT_EQ(Warnings().size(), 1u) << c.what;
        // The quoted id tells a content author which table to repair.
        EXPECT_NE(Warnings()[0].find("\"table\""), std::string::npos) << Warnings()[0];
    }
    log.Clear();
    // This chest has neither a table nor a Setup call, and it must still return null with one
    // warning.
    auto* noTable = scene.CreateObject("Chest", section)->AddComponent<LootSpawner>();
    EXPECT_EQ(noTable->SpawnPickup({0, 0, 0}), nullptr);
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(LootTest, TakingAPickupGivesALiveItemAndRemovesThePickup) {
    LootObject* pickup = Spawner()->SpawnPickup({0, 0, 0});
    ASSERT_NE(pickup, nullptr);
    // A handle can be asked later whether the object still exists, whereas the raw pointer would
    // dangle once the pickup is removed.
    auto pickupObject = pickup->gameObject().handle();
    ItemRuntime* live = pickup->Loot();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->itemDef.Data(), pistol.get());
    EXPECT_EQ(live->itemDef.Rarity(), &r.common);
    // The pickup belongs to the section but the item does not, so removing the section leaves it
    // with its new owner.
    EXPECT_EQ(live->gameObject().parent(), nullptr);
    EXPECT_EQ(live->gameObject().components().size(), 1u) << "no item template: only the runtime";
    // The pickup object still exists at this point and goes with the next frame, so a second Loot
    // in the same frame has to be refused or the item would be doubled.
    EXPECT_EQ(pickup->Loot(), nullptr) << "a pickup gives its item once";
    scene.Frame(0.01);
    EXPECT_EQ(pickupObject.Get(), nullptr);
}

TEST(LootTableChecks, TotalsOfAboutHundred) {
    WaveLootTableSO t;
    // The rarity references stay empty because the check adds up the chances alone.
    t.dropChancePerRarity = {{{}, 60.0f}, {{}, 30.0f}, {{}, 10.0f}};
    EXPECT_TRUE(t.ValidateRarityTotal());
    // The total becomes 100.5, which is already outside the tolerance.
    t.dropChancePerRarity[2].dropChance = 10.5f;
    EXPECT_FALSE(t.ValidateRarityTotal());
    t.levelChancePerWave = {0.3f, 0.5f};
    EXPECT_FALSE(t.ValidateLevelTotal());
    t.levelChancePerWave = {50.0f, 50.0f};
    EXPECT_TRUE(t.ValidateLevelTotal());
}

} // namespace
} // namespace horde

namespace horde {
namespace {

// Pickups and their live items come from authored templates when the game has them, and from
// code-built objects (the weapons) when the name is not a template.
TEST(ItemObjects, PickupFromItsTemplateAndLiveItemFromTheCodeBuiltWeapon) {
    engine::data::ComponentRegistry registry;
    // The type name has to be registered for the library to build the component named in the JSON
    // below.
    registry.Register<LootObject>("LootObject");
    engine::data::TemplateLibrary library(registry);
    engine::data::LoadErrors errors;
    auto json = engine::data::ParseJson(R"({"id": "pickup_pistol", "root": {"name": "PistolPickup",
        "components": [{"type": "LootObject", "fields": {"itemTemplate": "Pistol", "socketItem": "Socket"}}],
        "children": [{"name": "Socket", "position": [0, 1, 0]}]}})",
                                        "pickup_pistol.json", errors);
    // Stops at the first step that fails; validation comes after adding, and the first recorded
    // error is printed.
    ASSERT_TRUE(json && library.AddJson(*json, "pickup_pistol.json", errors) && library.Validate(errors))
        << (errors.empty() ? "" : errors[0].ToString());

    engine::Scene scene;
    // The source keeps using the library, which is declared before the scene and so outlives it.
    auto* source = scene.AddSystem<ItemTemplateSource>(&library);
    std::vector<std::string> built;
    // Builds items that have no template. Returning null for a name it does not know means there
    // is nothing to create.
    source->codeBuilt = [&](engine::Scene& s, const std::string& name, engine::GameObject* parent) {
        built.push_back(name);
        return name == "Pistol" ? s.CreateObject("PistolModel", parent) : nullptr;
    };
    // Looks up which item a pickup template contains, without spawning the pickup; an unknown
    // template gives an empty name.
    EXPECT_EQ(PickupItemTemplate(scene, "pickup_pistol"), "Pistol");
    EXPECT_EQ(PickupItemTemplate(scene, "pickup_unknown"), "");

    test::Rarities r;
    auto pistol = test::MakeWeapon("pistol", {WeaponStats{}});
    pistol->lootObject = "pickup_pistol";
    engine::GameObject* chest = scene.CreateObject("Chest", scene.CreateObject("Section"));
    auto* spawner = chest->AddComponent<LootSpawner>();
    // This overload receives the item, rarity and level directly, so the spawner needs no table.
    LootObject* pickup = spawner->SpawnPickup({2, 0, 0}, pistol.get(), &r.rare, 1);
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->gameObject().name(), "PistolPickup");
    std::vector<LootObject*> lootObjects;
    pickup->gameObject().GetComponents(lootObjects);
    EXPECT_EQ(lootObjects.size(), 1u) << "the template's own LootObject, no stand-in";

    ItemRuntime* live = pickup->Loot();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->gameObject().name(), "PistolModel");
    // The pickup stands at (2, 0, 0) and its Socket child is offset by (0, 1, 0).
    EXPECT_EQ(live->transform().position(), glm::vec3(2, 1, 0)) << "at the pickup's item socket";
    EXPECT_EQ(live->itemDef.level, 1);

    engine::LogCapture log;
    pistol->lootObject = "pickup_missing";
    LootObject* standIn = spawner->SpawnPickup({0, 0, 0}, pistol.get(), &r.rare, 0);
    ASSERT_NE(standIn, nullptr) << "an unknown pickup template still offers the item";
    // Repeats the same missing name, so the count below would be 2 if the warning came with each
    // spawn.
    spawner->SpawnPickup({0, 0, 0}, pistol.get(), &r.rare, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "pickup_missing"), 1) << "warned once per name";
}

} // namespace
} // namespace horde

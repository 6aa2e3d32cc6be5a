#include "game/level/Chest.h"

#include "../items/ItemFixtures.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "game/health/Damageable.h"
#include "game/items/LootObject.h"
#include "game/items/LootSpawner.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

using test::Ref;

class ChestTest : public ::testing::Test {
protected:
    engine::Scene scene;
    test::Rarities r;
    // A rarity with no opening animation of its own, used to check the fallback to OpenCommon.
    RarityDefinition mythic = test::Rarity("rarity_mythic", "Mythic");
    std::unique_ptr<WeaponData> rifle = test::MakeWeapon("rifle", {WeaponStats{}});
    LootPoolSO pool;
    WaveLootTableSO table;
    engine::anim::AnimatorControllerPtr controller;
    engine::GameObject* section = scene.CreateObject("Section");

    void SetUp() override {
        engine::data::LoadErrors errors;
        // The shipped controller is loaded, so the state names expected below are checked against
        // the real animation file.
        auto json = engine::data::ReadJsonFile(std::string(HORDE_CONTENT_DIR) + "/anim/chest.json", errors);
        ASSERT_TRUE(json.has_value());
        controller = engine::anim::AnimatorController::Load(*json, "anim/chest.json", errors);
        ASSERT_TRUE(errors.empty()) << errors[0].ToString();
        pool.id = "pool";
        // No loader resolves references here, so the id and the record pointer are both filled in
        // by hand, as for the pool and table references.
        LootPoolSO::Entry e;
        e.item.id = rifle->id;
        e.item.record = rifle.get();
        pool.entries = {e};
        table.id = "table";
        table.levelChancePerWave = {0.0f};
        LootPoolRef ref;
        ref.id = pool.id;
        ref.record = &pool;
        table.weightedPoolPerType = {{ref, 1}};
    }
    // forceNextLoot is static and would otherwise carry over into the next test.
    void TearDown() override { LootSpawner::forceNextLoot = nullptr; }

    // A chest as the reward template builds it: spawner, animator, collider, health.
    Chest* MakeChest(const RarityDefinition& rarity, bool withAnimator = true) {
        // The only rarity in the table, so the roll is certain. This rewrites the table for
        // earlier chests as well: open one before making the next.
        table.dropChancePerRarity = {{Ref(rarity), 100.0f}};
        engine::GameObject* go = scene.CreateObject("Chest", section);
        go->transform().SetPosition({0, 0, 5});
        auto* spawner = go->AddComponent<LootSpawner>();
        spawner->table.id = table.id;
        spawner->table.record = &table;
        if (withAnimator) {
            go->AddComponent<engine::anim::Animator>(controller);
        }
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<VARN::Damageable::Damageable>(30);
        // One unit above the chest at (0, 0, 5), hence the pickup expected at (0, 1, 5).
        engine::GameObject* spot = scene.CreateObject("LootSpawn", go);
        spot->transform().SetLocalPosition({0, 1, 0});
        auto* chest = go->AddComponent<Chest>();
        chest->tLootSpawn.target = spot->handle();
        return chest;
    }
    // Needs a chest made with an animator, as the component is used without a check.
    static std::string State(Chest* chest) {
        return std::string(chest->GetComponent<engine::anim::Animator>()->GetCurrentStateInfo(0).name());
    }
};

TEST_F(ChestTest, OpeningPlaysTheRarityAndShowsThePickupAtItsEnd) {
    struct Case {
        const RarityDefinition* rarity;
        const char* state;
    };
    const Case cases[] = {
        {&r.common, "OpenCommon"},       {&r.rare, "OpenRare"},   {&r.epic, "OpenEpic"},
        {&r.legendary, "OpenLegendary"}, {&mythic, "OpenCommon"},
    };
    for (const Case& c : cases) {
        Chest* chest = MakeChest(*c.rarity);
        chest->OpenNow();
        LootObject* pickup = chest->loot();
        ASSERT_NE(pickup, nullptr) << c.state;
        EXPECT_EQ(pickup->GetItemDef().Rarity(), c.rarity);
        EXPECT_FALSE(pickup->gameObject().activeSelf()) << "hidden while the chest opens";
        EXPECT_EQ(pickup->transform().position(), glm::vec3(0, 1, 5));
        EXPECT_FALSE(chest->GetComponent<engine::BoxCollider>()->enabled());
        // The animator enters the opening state only when a frame runs, and this one is short
        // enough not to finish it.
        scene.Frame(0.02);
        EXPECT_EQ(State(chest), c.state) << c.rarity->rarityName;
        test::RunSeconds(scene, 1.5);
        EXPECT_TRUE(pickup->gameObject().activeSelf()) << c.state;
        EXPECT_EQ(chest->spawnedLoot(), &pickup->gameObject());
    }
}

TEST_F(ChestTest, ShotToDeathOpensOnceWithOnePickup) {
    Chest* chest = MakeChest(r.rare);
    auto* health = chest->GetComponent<VARN::Damageable::Damageable>();
    // Exactly the chest's full health, so it dies on this hit.
    health->TakeDamages(30);
    ASSERT_TRUE(chest->IsOpen());
    LootObject* first = chest->loot();
    ASSERT_NE(first, nullptr);
    health->Kill(); // another death, another explicit open: still the same single pickup
    chest->OpenNow();
    EXPECT_EQ(chest->loot(), first);
    std::vector<LootObject*> pickups;
    // The true includes inactive objects; the pickup is still hidden at this point and would be
    // missed without it.
    section->GetComponentsInChildren(pickups, true);
    EXPECT_EQ(pickups.size(), 1u);
}

TEST_F(ChestTest, WithoutAnimatorThePickupShowsAtOnceAndWithoutTableNothingIsOffered) {
    Chest* plain = MakeChest(r.epic, /*withAnimator*/ false);
    plain->OpenNow();
    ASSERT_NE(plain->loot(), nullptr);
    EXPECT_TRUE(plain->loot()->gameObject().activeSelf());

    engine::LogCapture log;
    // With no pool to draw from, the chest still opens but has no pickup, and the warning names
    // the table at fault.
    table.weightedPoolPerType.clear();
    Chest* empty = MakeChest(r.epic);
    empty->OpenNow();
    EXPECT_TRUE(empty->IsOpen());
    EXPECT_EQ(empty->loot(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"table\""), 1);
    test::RunSeconds(scene, 1.0); // the opening plays with nothing to show
}

} // namespace
} // namespace horde

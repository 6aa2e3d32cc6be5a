/*
 * Uses items through ItemRuntime and reads the outcome from the public fields of a FakePlayer. The
 * fixture's Use wraps one effect row in an activable, hands it to a new ItemRuntime and triggers
 * it at once. Instant effects can be checked right away, while timed ones end during later scene
 * frames, so those tests step the scene to just before and just after the end. Uses within a test
 * share one player and one scene, which lets runs overlap or outlive the player.
 */
#include "ItemFixtures.h"
#include "game/items/ItemRuntime.h"

#include <functional>
#include <gtest/gtest.h>

namespace horde {
namespace {

class ItemEffectsTest : public ::testing::Test {
protected:
    // Must stay above player, whose initializer already creates objects in this scene.
    engine::Scene scene;
    test::Rarities r;
    test::FakePlayer* player = test::MakePlayer(scene);
    // ItemDef is built from a raw pointer, so the data is kept here beyond the call to Use. The
    // unique_ptr keeps each address unchanged when the vector grows.
    std::vector<std::unique_ptr<ActivableData>> items;

    // An activable of rarity Rare with one row of `effect`, used once at `level`.
    ItemRuntime* Use(const ItemEffectSO& effect, float value, float duration, int level = 0,
                     float valuePerLevel = 0.0f, float durationPerLevel = 0.0f) {
        // The id is built before the push, so the first item is "a0" and the next "a1". Every call
        // also makes its own ItemRuntime, so an earlier use cannot block a later one through its
        // cooldown.
        items.push_back(test::MakeActivable(
            "a" + std::to_string(items.size()), r.rare, 0.0f,
            {test::Row(effect, r.rare, value, duration, valuePerLevel, durationPerLevel)}));
        auto* rt = scene.CreateObject("item")->AddComponent<ItemRuntime>();
        // The rarity has to match the one in the row above, otherwise the effect would not run.
        rt->itemDef = ItemDef(items.back().get(), &r.rare, level);
        rt->Use(player);
        return rt;
    }
};

TEST_F(ItemEffectsTest, TimedEffectsSetTheirValueThenReturnToNeutral) {
    DamagesUpEffectSO damages;
    FireRateUpEffectSO fireRate;
    SpeedUpEffectSO speed;
    InfiniteAmmoEffectSO ammo;
    InvincibleEffectSO invincible;
    // The readers turn bools into 1 or 0, so that one float comparison serves both multipliers and
    // switches.
    struct Case {
        const ItemEffectSO* effect;
        std::function<float(const test::FakePlayer&)> read;
        float active;
        float neutral;
    };
    const Case cases[] = {
        {&damages, [](const test::FakePlayer& p) { return p.damages; }, 1.5f, 1.0f},
        {&fireRate, [](const test::FakePlayer& p) { return p.fireRate; }, 1.5f, 1.0f},
        {&speed, [](const test::FakePlayer& p) { return p.speed; }, 1.5f, 1.0f},
        {&ammo, [](const test::FakePlayer& p) { return p.infiniteAmmo ? 1.0f : 0.0f; }, 1.0f, 0.0f},
        {&invincible, [](const test::FakePlayer& p) { return p.invincible ? 1.0f : 0.0f; }, 1.0f, 0.0f},
    };
    // One player serves all five cases, which works because each run is over before the next
    // begins: 2.9 s plus 0.2 s passes the 3 s duration. The 0.1 s margin on either side keeps the
    // checks clear of the exact frame on which the effect ends.
    for (const Case& c : cases) {
        Use(*c.effect, 1.5f, 3.0f);
        EXPECT_FLOAT_EQ(c.read(*player), c.active) << c.effect->TypeName();
        test::RunSeconds(scene, 2.9);
        EXPECT_FLOAT_EQ(c.read(*player), c.active) << c.effect->TypeName() << " before its end";
        test::RunSeconds(scene, 0.2);
        EXPECT_FLOAT_EQ(c.read(*player), c.neutral) << c.effect->TypeName() << " after its end";
    }
}

TEST_F(ItemEffectsTest, LevelScalesValueAndDuration) {
    SpeedUpEffectSO speed;
    // Growth is 1 + 0.5 * 2 = 2 for both numbers: 1.5 becomes 3.0, and 2 s becomes 4 s.
    Use(speed, 1.5f, 2.0f, /*level*/ 2, /*valuePerLevel*/ 0.5f, /*durationPerLevel*/ 0.5f);
    EXPECT_FLOAT_EQ(player->speed, 3.0f); // doubled at level 2
    test::RunSeconds(scene, 3.9);
    EXPECT_FLOAT_EQ(player->speed, 3.0f); // duration doubled to 4 s too
    test::RunSeconds(scene, 0.2);
    EXPECT_FLOAT_EQ(player->speed, 1.0f);
}

// The first run covers 0 to 5 s and the second 2 to 7 s, with checks at 2, 5.1 and 7.1 s. Effects
// set absolute values and keep no count of active runs, so the end of the first one also cuts the
// second boost short.
TEST_F(ItemEffectsTest, OverlappingBoostsDoNotStackAndTheFirstEndRestoresNeutral) {
    SpeedUpEffectSO speed;
    Use(speed, 1.5f, 5.0f);
    test::RunSeconds(scene, 2.0);
    Use(speed, 2.0f, 5.0f);
    EXPECT_FLOAT_EQ(player->speed, 2.0f) << "the second use overwrites";
    test::RunSeconds(scene, 3.1); // 5.1 s after the first
    EXPECT_FLOAT_EQ(player->speed, 1.0f) << "the first run ends and restores neutral";
    test::RunSeconds(scene, 2.0); // the second ends too: still neutral, nothing left over
    EXPECT_FLOAT_EQ(player->speed, 1.0f);
}

TEST_F(ItemEffectsTest, DestroyedPlayerStopsTheRestoringStep) {
    SpeedUpEffectSO speed;
    Use(speed, 1.5f, 1.0f);
    // The player goes before the 1 s effect ends, and the 2 s that follow cover the moment when
    // speed would be restored. The player pointer must not be used after this; the test passes by
    // reaching its end.
    scene.Destroy(&player->gameObject());
    test::RunSeconds(scene, 2.0); // the sequence died with its owner: no call into a dead object
    SUCCEED();
}

TEST_F(ItemEffectsTest, HealTruncatesAndNeedsAHealthComponent) {
    HealEffectSO heal;
    auto* health = player->HealthComponent();
    health->TakeDamages(50);
    // 100 - 50 leaves 50 HP, and 12.9 is cut to 12, hence 62; rounding would give 63.
    Use(heal, 12.9f, 0.0f);
    EXPECT_EQ(health->CurrentHp(), 62);
    Use(heal, -5.0f, 0.0f); // a negative heal hurts nobody
    EXPECT_EQ(health->CurrentHp(), 62);
    // This hides the component from effects without removing it, so the health pointer taken
    // earlier can still be read.
    player->withHealth = false;
    Use(heal, 10.0f, 0.0f);
    EXPECT_EQ(health->CurrentHp(), 62);
}

TEST_F(ItemEffectsTest, GrenadeIsSpawnedArmedHiddenAndThrown) {
    GrenadeEffectSO grenade;
    grenade.grenadeTemplate = "Grenade";
    Use(grenade, 80.7f, 0.0f, /*level*/ 1, /*valuePerLevel*/ 0.5f);
    ASSERT_EQ(player->spawned.size(), 1u);
    EXPECT_EQ(player->spawned[0], "Grenade");
    ASSERT_EQ(player->armedWith.size(), 1u);
    EXPECT_EQ(player->armedWith[0], 121); // trunc(80.7 * 1.5)
    EXPECT_EQ(player->throws, 1);
    // The search starts at the player because SpawnThrowable creates the grenade as its child.
    EXPECT_FALSE(player->gameObject().FindDeep("Grenade")->activeSelf());
}

TEST_F(ItemEffectsTest, EveryRowOfTheRarityRunsInOrder) {
    SpeedUpEffectSO speed;
    FireRateUpEffectSO rate;
    HealEffectSO heal;
    // Built by hand because Use makes a single row. The Epic row sits between two Rare ones, so
    // the fire rate check also proves that skipping a row does not stop those after it.
    items.push_back(
        test::MakeActivable("adrenaline", r.rare, 25.0f,
                            {test::Row(speed, r.rare, 1.3f, 6.0f), test::Row(heal, r.epic, 50.0f, 0.0f),
                             test::Row(rate, r.rare, 1.4f, 6.0f)}));
    player->HealthComponent()->TakeDamages(40);
    auto* rt = scene.CreateObject("item")->AddComponent<ItemRuntime>();
    rt->itemDef = ItemDef(items.back().get(), &r.rare, 0);
    rt->Use(player);
    EXPECT_FLOAT_EQ(player->speed, 1.3f);
    EXPECT_FLOAT_EQ(player->fireRate, 1.4f);
    EXPECT_EQ(player->HealthComponent()->CurrentHp(), 60) << "the Epic row is not this item's";
}

} // namespace
} // namespace horde

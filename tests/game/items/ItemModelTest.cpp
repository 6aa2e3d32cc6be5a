/*
 * Pins the number rules of items and the conditions under which they can be used. Scaling, DPS and
 * rarity matching are plain calls on records built in code. The runtime tests attach an
 * ItemRuntime to a scene object, use it on a FakePlayer and step the scene, because cooldowns
 * follow the scene's clock. The last test does the same for an ItemActivable component, which adds
 * charges and a check that the user is alive.
 */
#include "ItemFixtures.h"
#include "game/items/ItemActivable.h"
#include "game/items/ItemRuntime.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

using test::Ref;

// Here mult is growth per level rather than a plain factor: damage 10 with mult 0.1 is 12 at level
// 2.
WeaponStats Stats(const RarityDefinition& r, int damage, float mult, float rate, int mag, int pellets,
                  float reload) {
    WeaponStats s;
    s.rarity = Ref(r);
    s.damage = damage;
    s.damageMultiplier = mult;
    s.fireRate = rate;
    s.magazineSize = mag;
    s.projectilesPerShoot = pellets;
    s.reloadTime = reload;
    return s;
}

TEST(ItemLevelScaling, BaseAtLevelZeroAndGrowthPerLevel) {
    EXPECT_FLOAT_EQ(ScaleByLevel(10.0f, 0.5f, 0), 10.0f);
    EXPECT_FLOAT_EQ(ScaleByLevel(10.0f, 0.5f, 2), 20.0f); // 0.5 per level doubles at level 2
    EXPECT_EQ(ScaleByLevelInt(12.9f, 0.0f, 3), 12);       // truncated toward zero
    // Truncation goes toward zero; rounding down would give -13.
    EXPECT_EQ(ScaleByLevelInt(-12.9f, 0.0f, 0), -12);
    // 3e9 * (1 + 1 * 5) is far beyond the int range, and converting such a float directly is
    // undefined behaviour in C++, so the result has to be clamped first.
    EXPECT_EQ(ScaleByLevelInt(3e9f, 1.0f, 5), std::numeric_limits<int>::max()); // saturates
}

TEST(WeaponDps, MatchesTheWorkedExampleAndUsesTheLastRowOfTheRarity) {
    test::Rarities r;
    auto w = test::MakeWeapon("rifle", {Stats(r.common, 10, 0.1f, 5, 20, 1, 2)});
    // Damage is 10 * (1 + 0.1 * 2) = 12, which at 5 shots per second makes 60 per second while
    // firing. The magazine lasts 20 / 5 = 4 s and the reload takes 2 s, so firing fills 4 of every
    // 6 s.
    EXPECT_EQ(w->CalculateDPS(&r.common, 2), 40); // p = 12, t = 4 s, 4 * 60 / 6

    // Several rows of one rarity: the DPS reads the last, the weapon configuration the first.
    w->statsPerRarity = {Stats(r.common, 1, 0, 5, 20, 1, 2), Stats(r.rare, 10, 0, 5, 20, 1, 2),
                         Stats(r.rare, 20, 0, 5, 20, 2, 2)};
    // The last Rare row deals 20 * 2 pellets = 40 per shot. Reading the first Rare row would give
    // 33 instead.
    EXPECT_EQ(w->CalculateDPS(&r.rare, 0), 133); // trunc(4 * 5 * 40 / 6)
    EXPECT_EQ(w->FirstStatsFor(&r.rare)->damage, 10);
    // A rarity without a row (or no rarity at all) falls back to the first row.
    EXPECT_EQ(w->CalculateDPS(&r.epic, 0), w->CalculateDPS(&r.common, 0));
    // Damage 1 identifies the Common row, which stands first.
    EXPECT_EQ(w->FirstStatsFor(nullptr)->damage, 1);
}

TEST(WeaponDps, RowsThatCannotFireGiveZeroInsteadOfGarbage) {
    test::Rarities r;
    // With a rate of 0, the time to empty the magazine would be a division by zero.
    auto w = test::MakeWeapon("broken", {Stats(r.common, 10, 0, 0, 20, 1, 2)});
    EXPECT_EQ(w->CalculateDPS(&r.common, 0), 0); // no rate of fire
    // An empty magazine and no reload make a cycle of 0 s, which would otherwise divide 0 by 0.
    w->statsPerRarity = {Stats(r.common, 10, 0, 5, 0, 1, 0)};
    EXPECT_EQ(w->CalculateDPS(&r.common, 0), 0); // nothing to fire, no reload
    w->statsPerRarity.clear();
    EXPECT_EQ(w->CalculateDPS(&r.common, 0), 0);
    EXPECT_EQ(w->FirstStatsFor(&r.common), nullptr);
}

// Two records with different ids but the same rarityName count as one rarity, so a copied record
// still finds its rows. Null does not match a real rarity.
TEST(RarityMatching, ByNameNotByAsset) {
    RarityDefinition a = test::Rarity("rarity_epic", "Epic");
    RarityDefinition b = test::Rarity("rarity_epic_copy", "Epic");
    RarityDefinition c = test::Rarity("rarity_rare", "Rare");
    EXPECT_TRUE(SameRarity(&a, &b));
    EXPECT_FALSE(SameRarity(&a, &c));
    EXPECT_FALSE(SameRarity(&a, nullptr));
}

class ItemRuntimeTest : public ::testing::Test {
protected:
    engine::Scene scene;
    test::Rarities r;
    HealEffectSO heal;
    // The initializer uses r and heal, so both must be declared above it.
    std::unique_ptr<ActivableData> medkit =
        test::MakeActivable("medkit", r.rare, 10.0f, {test::Row(heal, r.rare, 5.0f, 0.0f)});
    test::FakePlayer* player = test::MakePlayer(scene);

    // Creates the runtime without using it. Data and rarity are borrowed, and both may be null.
    ItemRuntime* Make(const ItemData* data, const RarityDefinition* rarity, int level = 0) {
        auto* rt = scene.CreateObject("item")->AddComponent<ItemRuntime>();
        rt->itemDef = ItemDef(data, rarity, level);
        return rt;
    }
};

TEST_F(ItemRuntimeTest, CooldownRunsInGameTimeAndReportsItsRemainingShare) {
    ItemRuntime* rt = Make(medkit.get(), &r.rare);
    EXPECT_TRUE(rt->CanUse()) << "a new item is ready at once";
    EXPECT_FLOAT_EQ(rt->GetRemainingCooldown(), 0.0f);

    rt->Use(player);
    EXPECT_FALSE(rt->CanUse());
    EXPECT_FLOAT_EQ(rt->GetRemainingCooldown(), 1.0f);

    test::RunSeconds(scene, 5.0);
    // The tolerance of 0.01 is 0.1 s of the 10 s cooldown, enough to absorb frame steps.
    EXPECT_NEAR(rt->GetRemainingCooldown(), 0.5f, 0.01f);

    scene.clock().SetTimeScale(0.5f); // bullet time stretches the cooldown in real time
    // At half speed these 6 s add 3 s of game time, 8 of 10 in total, so the item is still
    // blocked. The next 4.1 s add 2.05 and pass the limit.
    test::RunSeconds(scene, 6.0);
    EXPECT_FALSE(rt->CanUse());
    test::RunSeconds(scene, 4.1);
    EXPECT_TRUE(rt->CanUse());
    EXPECT_FLOAT_EQ(rt->GetRemainingCooldown(), 0.0f);
}

TEST_F(ItemRuntimeTest, UnmatchedRarityRunsNoEffectButStartsTheCooldown) {
    // The fallback to the first row applies to stats but not to effects: the cooldown reads 10 s,
    // yet the Rare heal is skipped and health stays at 50 rather than 55.
    ItemRuntime* rt = Make(medkit.get(), &r.epic); // stats and effects only for Rare
    EXPECT_FLOAT_EQ(rt->GetActivableStats().cooldown, 10.0f) << "first row as fallback";
    auto* health = player->HealthComponent();
    health->TakeDamages(50);
    rt->Use(player);
    EXPECT_EQ(health->CurrentHp(), 50);
    EXPECT_FALSE(rt->CanUse());
}

TEST_F(ItemRuntimeTest, ItemsThatAreNotActivablesAreAlwaysUsableAndUseDoesNothing) {
    auto w = test::MakeWeapon("pistol", {WeaponStats{}});
    ItemRuntime* rt = Make(w.get(), &r.common);
    rt->Use(player);
    EXPECT_TRUE(rt->CanUse());
    // A value of -999 shows that Use left the timestamp alone, so no cooldown was started.
    EXPECT_FLOAT_EQ(rt->_lastUseTime, -999.0f);
    ItemRuntime* empty = Make(nullptr, nullptr);
    empty->Use(player);
    EXPECT_TRUE(empty->CanUse());
}

// The smallest concrete activable: it counts how often Use gets as far as Execute.
class Kit : public ItemActivable {
public:
    int runs = 0;
    void Execute(IItemEffectTarget&) override { ++runs; }
};

TEST_F(ItemRuntimeTest, ActivableComponentChargesAndLife) {
    struct Case {
        int maxCharges;
        int expectedRuns;
    };
    // A maxCharges of -1 sets no limit, so all four attempts run; 1 and 2 stop after that many.
    for (Case c : {Case{1, 1}, Case{-1, 4}, Case{2, 2}}) {
        auto* kit = scene.CreateObject("kit")->AddComponent<Kit>();
        kit->maxCharges = c.maxCharges;
        kit->cooldownSeconds = 1.0f;
        kit->Initialize(nullptr);
        // Each attempt waits 1.05 s, longer than the 1 s cooldown, so charges alone decide how
        // many succeed.
        for (int i = 0; i < 4; ++i) {
            kit->Use(player);
            test::RunSeconds(scene, 1.05);
        }
        EXPECT_EQ(kit->runs, c.expectedRuns) << "maxCharges " << c.maxCharges;
    }
    auto* kit = scene.CreateObject("kit")->AddComponent<Kit>();
    kit->Initialize(nullptr);
    // Done last because the player is shared with the cases above, which need it alive.
    player->HealthComponent()->Kill();
    EXPECT_FALSE(kit->CanUse(player)) << "a dead player uses nothing";
}

} // namespace
} // namespace horde

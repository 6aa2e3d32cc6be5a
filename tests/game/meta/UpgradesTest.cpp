/*
 * Follows upgrades from their cost and value curves through coin purchases and free offers to the
 * components that read the current level. A level is stored as an inventory count under the
 * upgrade's key, so buying, saving and loading all go through the same save. Free offers depend on
 * a delay, on rewarded videos being enabled and on what the player can afford, and they are drawn
 * from a seeded generator that a test can replay. After a direct SetLevel, the readers see the new
 * level once the levels handler is updated.
 */
#include "MetaFixture.h"
#include "game/items/AppInventoryController.h"
#include "game/meta/MetaContent.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/meta/upgrades/UpgradableValue.h"

namespace horde::test {
namespace {

using engine::LogLevel;

// The defaults of -1 mean no cap on the value and no limit on the level; a postDelta of 0 keeps
// the last value for later levels.
UpgradableSimpleFloat Upgrade(std::string id, std::vector<int> costs, int postCostInc,
                              std::vector<float> values, float postDelta = 0.0f, float maxValue = -1.0f,
                              int maxLevel = -1) {
    UpgradableSimpleFloat u;
    u.typeId = std::move(id);
    u.caption = u.typeId;
    u.costs = std::move(costs);
    u.postCostInc = postCostInc;
    for (float v : values) {
        u.levels.push_back(UpgradableFloat{{}, v});
    }
    u.postDelta = postDelta;
    u.maxValue = maxValue;
    u.maxLevel = maxLevel;
    return u;
}

// The same key names the upgrade in the controller and its level count in the inventory.
SavedDataTUType Key(const std::string& id) {
    return SavedDataTUType(SavedDataTUCategory::UPGRADE, id);
}

TEST(UpgradeCurvesTest, CostsAndValuesExtendPastTheAuthoredLists) {
    const UpgradableSimpleFloat capped = Upgrade("a", {100, 250}, 200, {1.0f, 1.5f}, 0.25f, 2.0f);
    const UpgradableSimpleFloat open = Upgrade("b", {100, 250}, 200, {1.0f, 1.5f}, 0.25f, -1.0f);
    // The cap applies only to extended values: level 1 keeps its listed 6, while level 2 would be
    // 6 + 1 = 7 and is cut to 2.
    const UpgradableSimpleFloat inListAboveCap = Upgrade("c", {10}, 0, {5.0f, 6.0f}, 1.0f, 2.0f);
    struct Row {
        const UpgradableSimpleFloat* u;
        int level;
        int cost;
        float value;
    };
    // Past the lists each level adds a fixed step to the last entry. At level 9 the cost is 250 +
    // 8 x 200 = 1850 and the uncapped value 1.5 + 8 x 0.25 = 3.5, which the cap of 2 would cut.
    for (const Row& r :
         {Row{&capped, 0, 100, 1.0f}, Row{&capped, 1, 250, 1.5f}, Row{&capped, 2, 450, 1.75f},
          Row{&capped, 3, 650, 2.0f}, Row{&capped, 9, 1850, 2.0f}, Row{&open, 8, 1650, 3.25f},
          Row{&open, 9, 1850, 3.5f}, Row{&inListAboveCap, 1, 10, 6.0f}, Row{&inListAboveCap, 2, 10, 2.0f}}) {
        SCOPED_TRACE(r.u->typeId + " level " + std::to_string(r.level));
        EXPECT_EQ(r.u->GetPostCostLevel(r.level), r.cost);
        // Stops the test before the optional is dereferenced empty.
        ASSERT_TRUE(r.u->GetPostStatLevel(r.level).has_value());
        EXPECT_FLOAT_EQ(r.u->GetPostStatLevel(r.level)->value, r.value);
    }
    // Far levels stay in range instead of wrapping.
    EXPECT_EQ(Upgrade("d", {1}, 1'000'000'000, {}).GetPostCostLevel(1'000'000), INT32_MAX);
    // Empty lists: no cost, no value.
    const UpgradableSimpleFloat empty = Upgrade("e", {}, 5, {});
    EXPECT_EQ(empty.GetPostCostLevel(3), 0);
    EXPECT_FALSE(empty.GetPostStatLevel(3).has_value());
    // Without any level entry there is no condition to read, so none is reported.
    EXPECT_EQ(empty.GetLevelUpgradeCond(7).type, UpgradeCondition::NONE);
}

TEST(UpgradeCurvesTest, SanitizingNamesEachBadAssetAndKeepsCostsAndValuesPositive) {
    engine::LogCapture log;
    UpgradableDef def;
    // The expected total is 1 + 1 + 2 = 4. The last entry has a bad cost, increment and value, yet
    // accounts for two warnings, not three.
    def.upgradableList = {Upgrade("ok", {10}, 1, {1.0f}), Upgrade("nocost", {}, 0, {1.0f}),
                          Upgrade("novalue", {10}, 0, {}), Upgrade("negative", {-50, 20}, -5, {-1.0f, 2.0f})};
    EXPECT_EQ(SanitizeUpgradableDef(def, "upgrades.json"), 4);
    EXPECT_EQ(log.Count(LogLevel::Warning, "upgrade ok"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "upgrade nocost has no cost"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "upgrade novalue has no level value"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "upgrade negative"), 2);
    const UpgradableSimpleFloat& n = def.upgradableList[3];
    // A bad cost is replaced in place, so the costs of later levels keep their index.
    EXPECT_EQ(n.costs, (std::vector<int>{0, 20}));
    EXPECT_EQ(n.postCostInc, 0);
    EXPECT_EQ(n.levels[0].value, 0.0f);
}

TEST(UpgradeContentTest, ShippedUpgradesLoadCleanly) {
    engine::LogCapture log;
    engine::data::LoadErrors errors;
    auto content = LoadMetaContent(HORDE_CONTENT_DIR, errors);
    EXPECT_TRUE(errors.empty());
    // Without a text, warnings of whatever wording are counted.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    ASSERT_EQ(content->upgrades.upgradableList.size(), 4u);
    EXPECT_EQ(content->meta.playerSkins.size(), 5u);
    // The first skin is the one a fresh save selects and owns, so it has to be free.
    EXPECT_EQ(content->meta.playerSkins[0].GetPurchaseCost(), 0);
    EXPECT_EQ(content->abTests.features.features.size(), 6u);
}

class UpgradesTest : public MetaFixture {
protected:
    // Wires the controller by hand. Both handles are set before Setup, and the definitions are
    // passed by address, so a test can still change the chance or the minimum level later.
    void SetUp() override {
        // "rate" has no level limit, "mult" has three levels and "once" just one, so "once" can be
        // neither bought nor offered.
        def.upgradableList = {Upgrade("rate", {100, 200}, 100, {60, 90}, 30),
                              Upgrade("mult", {300}, 0, {1.0f, 1.1f}, 0.1f, 2.0f, 3),
                              Upgrade("once", {50}, 0, {0, 1}, 0, -1, 1)};
        def.freeUpgradeMinDelay = 5.0f;
        def.chanceToGetFreeIncrementalUpgrade = 1.0f;
        inventory = root->AddComponent<VARN::AppCommon::AppInventoryController>();
        inventory->savedDataController = save->handle<SavedDataController>();
        // The number seeds the controller's own generator; the replay in the draw test has to use
        // the same one.
        up = root->AddComponent<UpgradableController>(&def, uint64_t{11});
        up->savedDataController = save->handle<SavedDataController>();
        up->appInventoryController = inventory->handle<VARN::AppCommon::AppInventoryController>();
        up->Setup();
    }
    // Valid only for the ids defined above, since GetLevel returns null for an unknown one.
    int LevelOf(const std::string& id) { return up->GetLevel(Key(id))->levelIdx; }
    // Steps frames of 1 s, checking free offers each time like the application controller.
    void Frames(int n) {
        // Three frames of a third add up to one second, and the offers are checked once after
        // them, so a test counts in whole seconds.
        for (int i = 0; i < n; ++i) {
            scene.Frame(1.0 / 3.0);
            scene.Frame(1.0 / 3.0);
            scene.Frame(1.0 / 3.0);
            up->UpdateFreeUpgrade(5);
        }
    }

    UpgradableDef def;
    VARN::AppCommon::AppInventoryController* inventory = nullptr;
    UpgradableController* up = nullptr;
};

TEST_F(UpgradesTest, BuyingPaysTheLevelCostRefreshesAndSaves) {
    SetCoins(250);
    int changed = 0;
    int refreshed = 0;
    engine::Subscription a = up->onUpgradesChanged.Subscribe([&] { ++changed; });
    engine::Subscription b = up->CurrentLevelsHandler()->onRefreshed.Subscribe([&] { ++refreshed; });
    bool result = false;
    up->TryUpgrade(Key("rate"), [&](bool ok) { result = ok; });
    EXPECT_TRUE(result);
    // Level 0 of "rate" costs 100, so 250 - 100 = 150.
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(LevelOf("rate"), 1);
    // One purchase raises each event exactly once, so listeners do not refresh twice.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(OnDisk().inventory.GetCount(Key("rate")), 1);

    // 200 for the next level: not enough.
    up->TryUpgrade(Key("rate"), [&](bool ok) { result = ok; });
    // The flag was left true by the first purchase, so false here proves that the callback ran
    // with a refusal.
    EXPECT_FALSE(result);
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(LevelOf("rate"), 1);
}

TEST_F(UpgradesTest, MaxLevelLimitsCoinPurchases) {
    SetCoins(10000);
    // maxLevel counts levels, starting with index 0, so a limit of 1 leaves nothing to buy.
    EXPECT_TRUE(up->IsAtMax(up->GetLevel(Key("once")))); // maxLevel 1: at max from level 0
    EXPECT_FALSE(up->Upgrade(Key("once"), false));
    EXPECT_TRUE(up->Upgrade(Key("mult"), false));
    EXPECT_TRUE(up->Upgrade(Key("mult"), false));
    EXPECT_FALSE(up->Upgrade(Key("mult"), false)); // indices 0..2
    EXPECT_EQ(LevelOf("mult"), 2);
    EXPECT_FALSE(up->IsAtMax(up->GetLevel(Key("rate"))));
    // Unknown ids: not upgradable, not at max, cost 0.
    EXPECT_EQ(up->GetLevel(Key("nope")), nullptr);
    // GetLevel's null for an unknown id may be passed straight on to these queries.
    EXPECT_FALSE(up->CanUpgrade(nullptr));
    EXPECT_FALSE(up->IsAtMax(nullptr));
    EXPECT_EQ(def.GetLevelCost(Key("nope"), 3).count, 0);
    EXPECT_FALSE(up->Upgrade(Key("nope"), false));
}

TEST_F(UpgradesTest, NoFreeOfferWithoutRewardedVideos) {
    SetCoins(0);
    up->ResetDelayRefreshUpgrade();
    // Ten seconds is well past the 5 s delay and nothing is affordable, so only the disabled
    // videos hold the offers back.
    Frames(10);
    EXPECT_TRUE(up->currentFreeUpgrades.empty());
}

TEST_F(UpgradesTest, FreeOffersAfterAQuietPeriodAndAllAreWithdrawnOnAFreePurchase) {
    SetRewardedVideos(true);
    SetCoins(0);
    up->ResetDelayRefreshUpgrade();
    Frames(5);
    EXPECT_TRUE(up->currentFreeUpgrades.empty()); // 5 s is not past the 5 s delay
    // The delay has to be exceeded, not just reached, so the sixth second triggers the draw.
    Frames(1);
    // Chance 1: every upgrade that can be free is offered ("once" is at max).
    EXPECT_EQ(up->currentFreeUpgrades, (std::vector<SavedDataTUType>{Key("rate"), Key("mult")}));
    EXPECT_TRUE(up->IsUpgradeFree(Key("mult")));

    // The video never completes: nothing bought, offers stay.
    std::vector<bool> calls;
    up->TryUpgrade(Key("mult"), [&](bool ok) { calls.push_back(ok); });
    // Trying an offered upgrade goes through the video, and the callback must report the failure
    // exactly once.
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_EQ(LevelOf("mult"), 0);
    EXPECT_EQ(up->currentFreeUpgrades.size(), 2u);

    // The second argument marks the upgrade as free: the level rises without coins, and the offer
    // for "rate" goes along with the one just used.
    EXPECT_TRUE(up->Upgrade(Key("mult"), true)); // a completed video
    EXPECT_EQ(LevelOf("mult"), 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(up->currentFreeUpgrades.empty());
}

TEST_F(UpgradesTest, OffersEndWhenAListedUpgradeBecomesAffordable) {
    SetRewardedVideos(true);
    up->ResetDelayRefreshUpgrade();
    Frames(6);
    ASSERT_FALSE(up->currentFreeUpgrades.empty());
    int updates = 0;
    engine::Subscription s = up->onFreeItemsUpdated.Subscribe([&] { ++updates; });
    // "rate" costs 100 and "mult" 300. One affordable upgrade among the offered ones is enough to
    // withdraw them all.
    inventory->AddCurrencies(150); // saved: "rate" now affordable, "mult" not
    up->UpdateFreeUpgrade(5);
    EXPECT_TRUE(up->currentFreeUpgrades.empty());
    EXPECT_GE(updates, 1);
    // Enough for everything: no offer is ever drawn.
    SetCoins(100000);
    up->ResetDelayRefreshUpgrade();
    Frames(10);
    EXPECT_TRUE(up->currentFreeUpgrades.empty());
    // -1 means that no draw is waiting, although the delay was reset just before.
    EXPECT_EQ(up->delayRefreshUpgrade, -1.0);
}

TEST_F(UpgradesTest, DrawsUseTheChanceAndTheControllersOwnGenerator) {
    SetCoins(0);
    def.chanceToGetFreeIncrementalUpgrade = 0.0f;
    // Calling the draw directly skips the delay and the video check, so only the chance and the
    // levels decide.
    up->DrawFreeUpgrade();
    EXPECT_TRUE(up->currentFreeUpgrades.empty());

    // With a fixed seed the same draws come out on every run.
    def.chanceToGetFreeIncrementalUpgrade = 0.5f;
    std::vector<size_t> counts;
    for (int i = 0; i < 8; ++i) {
        // Cleared so that each count reflects one draw alone and not offers left from the one
        // before.
        up->currentFreeUpgrades.clear();
        up->DrawFreeUpgrade();
        counts.push_back(up->currentFreeUpgrades.size());
    }
    VARN::Toolkit::Random replay(11);
    // Even at chance 0 a number is used up for each of "rate" and "mult", so the replay must skip
    // them to line up. "once" is at its maximum and uses none.
    replay.NextDouble(); // the two draws at chance 0
    replay.NextDouble();
    std::vector<size_t> expected;
    for (int i = 0; i < 8; ++i) {
        size_t n = 0;
        // An offer is made when the number is below the chance: 0 never offers and 1 always does,
        // as the numbers stay below 1.
        n += replay.NextDouble() < 0.5 ? 1 : 0;
        n += replay.NextDouble() < 0.5 ? 1 : 0;
        expected.push_back(n);
    }
    EXPECT_EQ(counts, expected);

    // The minimum is a level index. With all upgrades at 0, even a chance of 1 offers nothing.
    def.freeUpgradeMinStatLevelIdx = 1; // nothing is at level 1 yet
    def.chanceToGetFreeIncrementalUpgrade = 1.0f;
    up->currentFreeUpgrades.clear();
    up->DrawFreeUpgrade();
    EXPECT_TRUE(up->currentFreeUpgrades.empty());
}

TEST_F(UpgradesTest, UpgradeFreeOnlyValidates) {
    up->UpgradeFree(Key("rate"));
    // "rate" was never offered, so the call is refused with an error and the level stays.
    EXPECT_EQ(log.Count(LogLevel::Error, "Trying to upgrade for free whereas not current free upgrade"), 1);
    EXPECT_EQ(LevelOf("rate"), 0);
}

TEST_F(UpgradesTest, ReadersFollowTheCurrentLevels) {
    engine::GameObject* child = scene.CreateObject("reader", root);
    auto* rate = child->AddComponent<UpgradableFloatValue>("rate");
    auto* unknown = child->AddComponent<UpgradableFloatValue>("nope");
    engine::GameObject* statue = scene.CreateObject("statue");
    auto* shown = child->AddComponent<UpgradableActiveAtLevel>("rate");
    // The statue is hidden at level 0 and has to appear once "rate" is at 2 or more; the test
    // jumps straight to 3.
    shown->activeAtLevel = 2;
    shown->gameObjectsToActivate = {engine::Handle<engine::GameObject>::From(statue)};
    std::vector<engine::GameObject*> shows;
    engine::Subscription s = shown->onShow.Subscribe([&](engine::GameObject* o) { shows.push_back(o); });
    scene.Frame(1.0 / 60.0); // Start: first refresh
    EXPECT_FALSE(statue->activeSelf());
    // Hiding the statue on the first refresh must not count as a show.
    EXPECT_TRUE(shows.empty());
    ASSERT_TRUE(rate->GetValue().has_value());
    EXPECT_FLOAT_EQ(*rate->GetValue(), 60.0f);
    // A reader whose id matches no upgrade has no value, rather than a default of 0.
    EXPECT_FALSE(unknown->GetValue().has_value());

    // Setting the level changes the stored count; the handler update that follows is what brings
    // the readers up to date.
    up->SetLevel(Key("rate"), 3);
    up->UpdateCurrentLevelsHandler();
    EXPECT_FLOAT_EQ(*rate->GetValue(), 150.0f); // 90 + 2 x 30
    EXPECT_TRUE(statue->activeSelf());
    // Crossing the threshold reports the statue once.
    EXPECT_EQ(shows, std::vector<engine::GameObject*>{statue});
}

} // namespace
} // namespace horde::test

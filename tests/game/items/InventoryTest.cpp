/*
 * Checks the inventory from its keys up to the file on disk. The plain SavedDataInventory tests
 * cover counting, paying and the limits of 64-bit sums. The AppInventoryController tests then
 * check that an accepted change is saved and announced, while a refused one does neither. Coins
 * won in a run reach the app inventory through a subscription that the test makes itself. The save
 * path is pointed at a temporary folder before a save controller exists, so each fixture test
 * starts with no saved data.
 */
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/items/AppInventoryController.h"
#include "game/items/CoreCurrenciesController.h"
#include "game/save/PersitantDataUtils.h"
#include "game/save/SavedDataController.h"
#include "game/testing/TempFolder.h"

#include <gtest/gtest.h>
#include <limits>
#include <unordered_set>

namespace horde {
namespace {

using Cat = SavedDataTUCategory;

TEST(InventoryKeysTest, KeysAreEqualByCategoryAndId) {
    // An empty id and no id make the same key, which the set and the rewards below rely on.
    EXPECT_EQ(SavedDataTUType(Cat::CURRENCY, ""), SavedDataTUType::CURRENCY);
    EXPECT_FALSE(SavedDataTUType(Cat::UPGRADE, "a") == SavedDataTUType(Cat::UPGRADE, "b"));
    EXPECT_FALSE(SavedDataTUType(Cat::UPGRADE, "a") == SavedDataTUType(Cat::SKIN, "a"));
    // Equal keys must also hash alike, or the set would keep both.
    std::unordered_set<SavedDataTUType> set{SavedDataTUType::CURRENCY, SavedDataTUType(Cat::CURRENCY)};
    EXPECT_EQ(set.size(), 1u);

    SavedDataInventory inv;
    inv.AddReward(SavedDataTUType(Cat::CURRENCY, ""), 5);
    inv.AddReward(SavedDataTUType::CURRENCY, 5);
    inv.AddReward(SavedDataTUType(Cat::UPGRADE, "a"), 1);
    EXPECT_EQ(inv.GetCount(SavedDataTUType::CURRENCY), 10);
    EXPECT_EQ(inv.GetCount(SavedDataTUType(Cat::UPGRADE, "b")), 0);
    // Coins and upgrade "a" only: asking for the count of "b" must not create an entry.
    EXPECT_EQ(inv.counts().size(), 2u);
}

// The cases sit on the borders: a cost of zero is payable even for a key that was never held,
// exactly 50 of 50 is accepted and 51 is refused.
TEST(InventoryTest, CostsAreTestedAndPaidWithoutGoingBelowTheCount) {
    SavedDataInventory inv;
    inv.SetCount(SavedDataTUType::CURRENCY, 50);
    const SavedDataTUType absent(Cat::UPGRADE, "never");
    struct Case {
        SavedDataTU cost;
        bool expected;
        int64_t coinsAfterPay;
    };
    const Case cases[] = {
        {{SavedDataTUType::CURRENCY, 0}, true, 50},
        {{absent, 0}, true, 50},
        {{absent, 1}, false, 50},
        {{SavedDataTUType::CURRENCY, 51}, false, 50},
        {{SavedDataTUType::CURRENCY, 50}, true, 0},
        {{SavedDataTUType::CURRENCY, 20}, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost.count);
        // Each case pays from its own copy, so each starts again from 50 coins.
        SavedDataInventory copy = inv;
        EXPECT_EQ(copy.HasCost(c.cost), c.expected);
        EXPECT_EQ(copy.PayCost(c.cost), c.expected);
        EXPECT_EQ(copy.GetCount(SavedDataTUType::CURRENCY), c.coinsAfterPay);
        // A refused payment creates no key either.
        EXPECT_EQ(copy.counts().size(), inv.counts().size());
    }
}

TEST(InventoryTest, NegativeRewardsAreNotClampedButHugeSumsDoNotWrap) {
    SavedDataInventory inv;
    inv.AddReward(SavedDataTUType::CURRENCY, -7);
    // A negative reward takes the count below zero; the later reward of 10 then gives -7 + 10 = 3.
    EXPECT_EQ(inv.GetCount(SavedDataTUType::CURRENCY), -7);
    SavedDataTUList list;
    // Two units of one key in a list are summed, 2 + 3 = 5, and the second does not overwrite the
    // first.
    list.content = {{Cat::UPGRADE, "x", 2}, {Cat::UPGRADE, "x", 3}, {SavedDataTUType::CURRENCY, 10}};
    inv.AddRewards(list);
    EXPECT_EQ(inv.GetCount(SavedDataTUType(Cat::UPGRADE, "x")), 5);
    EXPECT_EQ(inv.GetCount(SavedDataTUType::CURRENCY), 3);

    engine::LogCapture log;
    inv.SetCount(SavedDataTUType::CURRENCY, std::numeric_limits<int64_t>::max() - 1);
    // The count is one below the maximum, so adding 5 would overflow; it stops at the maximum.
    inv.AddReward(SavedDataTUType::CURRENCY, 5);
    EXPECT_EQ(inv.GetCount(SavedDataTUType::CURRENCY), std::numeric_limits<int64_t>::max());
    inv.SetCount(SavedDataTUType::CURRENCY, 0);
    // Paying a negative cost adds its opposite. The opposite of the smallest value is one more
    // than the largest, so this too stops at the maximum and gives the second warning.
    EXPECT_TRUE(inv.PayCost({SavedDataTUType::CURRENCY, std::numeric_limits<int64_t>::min()}));
    EXPECT_EQ(inv.GetCount(SavedDataTUType::CURRENCY), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "overflow"), 2);
}

class AppInventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the controllers are created, so that loading and saving already use the
        // temporary folder.
        PersitantDataUtils::SetPersistentDataPath(folder.path());
        auto* go = scene.CreateObject("app");
        save = go->AddComponent<SavedDataController>();
        save->dataPath = "save.json";
        inventory = go->AddComponent<VARN::AppCommon::AppInventoryController>();
        inventory->savedDataController = engine::Handle<SavedDataController>(save);
        subs += inventory->onInventoryChanged.Subscribe([this] { ++changes; });
        subs += save->onStoredPlayerDataUpdated.Subscribe([this] { ++saves; });
    }
    // Loads the file into a fresh SavedData instead of asking the controller, so it shows what was
    // written and not what is in memory.
    int64_t CoinsOnDisk() {
        SavedData d;
        EXPECT_TRUE(PersitantDataUtils::LoadData("save.json", d));
        return d.inventory.GetCount(SavedDataTUType::CURRENCY);
    }

    // Declared first and so destroyed last: the folder is still there while the scene and its
    // controllers go down.
    test::TempFolder folder;
    engine::Scene scene;
    SavedDataController* save = nullptr;
    VARN::AppCommon::AppInventoryController* inventory = nullptr;
    // Declared after the scene, so the handlers, which use this fixture, are gone before the
    // controllers are.
    engine::SubscriptionBag subs;
    int changes = 0;
    int saves = 0;
};

TEST_F(AppInventoryTest, CoinsWonInARunReachTheSavedInventoryAtOnce) {
    CoreCurrenciesController run;
    run.Setup({3});
    // The run and the app inventory are joined only by this subscription, with the source
    // transform passed along unchanged.
    auto wire = run.onWinCurrencies.Subscribe(
        [this](int count, engine::Transform* from) { inventory->OnWinCurrency(count, from); });
    std::vector<std::pair<int64_t, engine::Transform*>> appGains;
    auto appSub = inventory->onWinCurrencies.Subscribe(
        [&](int64_t c, engine::Transform* from) { appGains.emplace_back(c, from); });

    engine::Transform* chest = &scene.CreateObject("chest")->transform();
    run.WinCurrency(10, chest);
    EXPECT_EQ(run.CurrenciesWon, 10);
    EXPECT_EQ(appGains, (std::vector<std::pair<int64_t, engine::Transform*>>{{10, chest}}));
    EXPECT_EQ(inventory->GetCurrencies(), 10);
    // Nothing in the test asks for a save; winning the coins alone has to write them.
    EXPECT_EQ(CoinsOnDisk(), 10);
    EXPECT_EQ(changes, 1);
}

TEST(CoreCurrenciesTest, MultiplicationHappensOncePerRunAndAnnouncesTheExtra) {
    CoreCurrenciesController run;
    run.Setup({3});
    std::vector<int> gains;
    int multiplied = 0;
    auto s1 = run.onWinCurrencies.Subscribe([&](int c, engine::Transform*) { gains.push_back(c); });
    auto s2 = run.onMultiplyCurrencies.Subscribe([&] { ++multiplied; });
    run.WinCurrency(40, nullptr);
    run.MultiplyCurrencies(nullptr);
    // The second call must do nothing, or the total would go on from 120 to 360.
    run.MultiplyCurrencies(nullptr);
    EXPECT_EQ(run.CurrenciesWon, 120);
    // Listeners hear the increase and not the new total: 40 * 3 = 120, of which 80 is new.
    EXPECT_EQ(gains, (std::vector<int>{40, 80}));
    EXPECT_EQ(multiplied, 1);
    run.Reset();
    EXPECT_EQ(run.CurrenciesWon, 0);
    // Reset clears the flag as well as the count, so the next run can be multiplied again.
    EXPECT_FALSE(run.CurrenciesMultiplied);
}

TEST_F(AppInventoryTest, RefusedPaymentsChangeNothing) {
    inventory->AddCurrencies(30);
    const int changesBefore = changes;
    const int savesBefore = saves;
    EXPECT_FALSE(inventory->PayCost({SavedDataTUType::CURRENCY, 31}));
    SavedDataTUList list;
    // The first cost is affordable and the second is not. The list is refused before anything is
    // taken, so the 10 coins stay.
    list.content = {{SavedDataTUType::CURRENCY, 10}, {Cat::UPGRADE, "missing", 1}};
    EXPECT_FALSE(inventory->HasCosts(list));
    EXPECT_FALSE(inventory->PayCosts(list));
    EXPECT_EQ(inventory->GetCurrencies(), 30);
    EXPECT_EQ(changes, changesBefore);
    EXPECT_EQ(saves, savesBefore);

    EXPECT_TRUE(inventory->PayCost({SavedDataTUType::CURRENCY, 12}));
    EXPECT_EQ(CoinsOnDisk(), 18);
    EXPECT_EQ(changes, changesBefore + 1);
}

TEST_F(AppInventoryTest, ListOfTwoUnitsOfOneKeyStopsAtTheSecond) {
    inventory->AddCurrencies(30);
    SavedDataTUList list;
    list.content = {{SavedDataTUType::CURRENCY, 20}, {SavedDataTUType::CURRENCY, 20}};
    const int changesBefore = changes;
    // Each unit is tested by itself against the 30 coins, so both pass.
    EXPECT_TRUE(inventory->HasCosts(list));
    EXPECT_FALSE(inventory->PayCosts(list));
    // The first 20 were taken before the second could not be paid: 30 - 20 = 10. The list as a
    // whole reports false and no change is announced.
    EXPECT_EQ(inventory->GetCurrencies(), 10);
    EXPECT_EQ(changes, changesBefore);

    list.content = {{SavedDataTUType::CURRENCY, 4}, {SavedDataTUType::CURRENCY, 6}};
    EXPECT_TRUE(inventory->PayCosts(list));
    EXPECT_EQ(inventory->GetCurrencies(), 0);
    // 4 + 6 uses up the remaining 10, and the whole list is announced once, not once for each
    // unit.
    EXPECT_EQ(changes, changesBefore + 1);
}

TEST_F(AppInventoryTest, DebugFunctionsSaveAndNotify) {
    inventory->DebugRich(1000);
    EXPECT_EQ(CoinsOnDisk(), 1000);
    inventory->DebugPoor();
    EXPECT_EQ(CoinsOnDisk(), 0);
    EXPECT_EQ(changes, 2);
}

TEST(AppInventoryWithoutSaveTest, EveryCallLogsAndDoesNothing) {
    engine::Scene scene;
    auto* inv = scene.CreateObject()->AddComponent<VARN::AppCommon::AppInventoryController>();
    int changes = 0;
    auto s = inv->onInventoryChanged.Subscribe([&] { ++changes; });
    engine::LogCapture log;
    inv->AddCurrencies(5);
    // Even a cost of zero is refused here, although an inventory that is connected would accept
    // it.
    EXPECT_FALSE(inv->PayCost({SavedDataTUType::CURRENCY, 0}));
    EXPECT_EQ(inv->GetCurrencies(), 0);
    EXPECT_EQ(changes, 0);
    // One error each for adding, paying and reading the count.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AppInventoryController has no saved data controller"), 3);
}

} // namespace
} // namespace horde

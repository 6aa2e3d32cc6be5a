#include "MetaFixture.h"
#include "engine/storage/WallClock.h"
#include "game/items/AppInventoryController.h"
#include "game/meta/MetaDef.h"
#include "game/meta/idle/IdleController.h"
#include "game/meta/idle/IdleTime.h"
#include "game/meta/idle/UIIdleRewardPopup.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/meta/upgrades/UpgradableValue.h"

namespace horde::test {
namespace {

constexpr int64_t kNow = 1'700'000'000;

class IdleTest : public MetaFixture {
protected:
    void SetUp() override {
        // The expected amounts below follow from these values: 120 coins per hour is one coin per
        // 30 seconds, with at most two hours counted, so 240 coins before any multiplier.
        conf.minIdleDurationSeconds = 300;
        conf.maxIdleDurationSeconds = 7200;
        conf.rewardedVideoMultiplier = 2;
        UpgradableSimpleFloat rate;
        rate.typeId = "idle_income";
        rate.costs = {100};
        rate.levels = {UpgradableFloat{{}, 120.0f}};
        upgrades.upgradableList = {rate};
        up = root->AddComponent<UpgradableController>(&upgrades, uint64_t{1});
        // The saved data and the upgrade list have to be in place before Setup runs.
        up->savedDataController = save->handle<SavedDataController>();
        up->Setup();
        rateReader = scene.CreateObject("rate", root)->AddComponent<UpgradableFloatValue>("idle_income");
        inventory = root->AddComponent<VARN::AppCommon::AppInventoryController>();
        inventory->savedDataController = save->handle<SavedDataController>();
        idle = root->AddComponent<IdleController>();
        idle->savedDataController = save->handle<SavedDataController>();
        idle->inventory = inventory->handle<VARN::AppCommon::AppInventoryController>();
        idle->conf = &conf;
        idle->rewardsPerHour = rateReader->handle<UpgradableFloatValue>();
        idle->wallClock = &clock;
    }
    // The saved timestamp `seconds` ago.
    void AwayFor(int64_t seconds) {
        Saved().lastIdleGetTime = IdleTime::TicksFromUnixSeconds(kNow - seconds);
    }

    engine::ManualWallClock clock{kNow};
    // The controllers hold pointers to conf and upgrades, so a test can change a value in place
    // and see it take effect.
    IdleConf conf;
    UpgradableDef upgrades;
    UpgradableController* up = nullptr;
    UpgradableFloatValue* rateReader = nullptr;
    VARN::AppCommon::AppInventoryController* inventory = nullptr;
    IdleController* idle = nullptr;
};

TEST_F(IdleTest, DurationIsCountedBetweenTheBounds) {
    struct Row {
        const char* what;
        int64_t ticks;
        double seconds;
        bool minDone;
        int64_t reward;
    };
    const int64_t now = IdleTime::TicksFromUnixSeconds(kNow);
    const int64_t sec = IdleTime::kTicksPerSecond;
    // The minimum only decides minDone: 120 seconds already amount to 4 coins. Timestamps in the
    // future or outside the valid tick range count as no absence, while 0 is a valid tick and runs
    // into the cap.
    for (const Row& r : {
             Row{"under the minimum", now - 120 * sec, 120, false, 4},
             Row{"at the minimum", now - 300 * sec, 300, true, 10},
             Row{"between", now - 5400 * sec, 5400, true, 180},
             Row{"five hours, capped at two", now - 5 * 3600 * sec, 7200, true, 240},
             Row{"a fresh save (year 1)", 0, 7200, true, 240},
             Row{"in the future", now + 60 * sec, 0, false, 0},
             Row{"negative", -1, 0, false, 0},
             Row{"past year 9999", IdleTime::kMaxTicks + 1, 0, false, 0},
         }) {
        SCOPED_TRACE(r.what);
        Saved().lastIdleGetTime = r.ticks;
        EXPECT_DOUBLE_EQ(idle->GetIdleDurations(), r.seconds);
        EXPECT_EQ(idle->IsMinIdleDurationDone(), r.minDone);
        EXPECT_EQ(idle->GetCurrentIdleRewards(), r.reward);
    }
}

TEST_F(IdleTest, RateTimesHoursIsTruncated) {
    // Raised above the 9029 seconds used below, which the usual cap of 7200 would cut short.
    conf.maxIdleDurationSeconds = 100000;
    AwayFor(2 * 3600 + 30 * 60);
    EXPECT_EQ(idle->GetCurrentIdleRewards(), 300); // 120 x 2.5 h
    AwayFor(2 * 3600 + 30 * 60 + 29);
    EXPECT_EQ(idle->GetCurrentIdleRewards(), 300); // 300.97 is truncated
    idle->rewardsPerHour = {};
    EXPECT_EQ(idle->GetCurrentIdleRewards(), 0); // no rate, no reward
    EXPECT_FALSE(idle->HasRewards());
}

TEST_F(IdleTest, FirstLaunchOffersTheCappedRewardOnceAsAWelcome) {
    idle->InitIdle(); // a fresh save holds 0: counted as year 1
    EXPECT_TRUE(idle->IsWelcome());
    EXPECT_TRUE(idle->ShouldGiveIdleRewards());
    EXPECT_EQ(idle->GetPendingIdleRewards(), 240);
    EXPECT_FALSE(idle->ShouldGiveIdleRewards());
    idle->InitIdle(); // while it is on offer it is not offered twice
    EXPECT_FALSE(idle->shouldGiveRewards);
    idle->ApplyPendingIdleRewards();
    EXPECT_FALSE(idle->IsWelcome()) << "collected: later rewards are coins earned while away";
    EXPECT_EQ(Coins(), 240);

    // A data reset (an abandoned first run) took the coins away with the rest: the fresh save
    // is a new player's again, and so is his welcome.
    Saved() = SavedData{};
    idle->InitIdle();
    EXPECT_TRUE(idle->IsWelcome());
    EXPECT_TRUE(idle->ShouldGiveIdleRewards());
}

TEST_F(IdleTest, CollectingPaysTheOfferAndStampsItsTime) {
    AwayFor(3600);
    idle->InitIdle();
    ASSERT_TRUE(idle->ShouldGiveIdleRewards());
    const int64_t offerTicks = IdleTime::TicksFromUnixSeconds(kNow);
    EXPECT_EQ(idle->GetPendingIdleRewards(), 120);
    clock.Advance(600); // the player looks at the popup for ten minutes
    idle->ApplyPendingIdleRewards();
    EXPECT_EQ(Coins(), 120);
    // The stamp is the time of the offer, not of the payment, so the ten minutes at the popup
    // count towards the next absence.
    EXPECT_EQ(Saved().lastIdleGetTime, offerTicks);
    // The payment must reach the stored save too, not only the one in memory.
    EXPECT_EQ(OnDisk().inventory.GetCount(SavedDataTUType::CURRENCY), 120);
    idle->ApplyPendingIdleRewards(); // nothing pending any more
    EXPECT_EQ(Coins(), 120);
}

TEST_F(IdleTest, TheMultiplierAppliesOncePerOffer) {
    AwayFor(3600);
    idle->GetPendingIdleRewards();
    idle->ApplyRVRewards();
    idle->ApplyRVRewards();
    // One hour is worth 120, and the second call must not turn 240 into 480.
    EXPECT_EQ(idle->pendingIdleRewards, 240);
    idle->ApplyPendingIdleRewards();
    EXPECT_EQ(Coins(), 240);

    // Through the gateway the video never completes: no multiplication.
    AwayFor(3600);
    idle->GetPendingIdleRewards();
    std::vector<bool> calls;
    // The callback must come exactly once, with false, and leave the pending amount as it was.
    idle->MultiplyIdleRewards([&](bool ok) { calls.push_back(ok); });
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_EQ(idle->pendingIdleRewards, 120);
}

TEST_F(IdleTest, PauseStampsNowAndResumeAsksForTheRewardAfterALongAbsence) {
    AwayFor(10);
    idle->OnApplicationPause(true);
    // The pause replaces the older stamp and writes it to disk, since the app may not get another
    // chance to save.
    EXPECT_EQ(Saved().lastIdleGetTime, IdleTime::TicksFromUnixSeconds(kNow));
    EXPECT_EQ(OnDisk().lastIdleGetTime, IdleTime::TicksFromUnixSeconds(kNow));
    clock.Advance(100);
    idle->OnApplicationPause(false);
    EXPECT_FALSE(idle->shouldGiveRewards); // short absences never add up
    // This pause stamps anew, so the next absence is 1800 seconds on its own. The 100 seconds
    // before fell short of the minimum of 300.
    idle->OnApplicationPause(true);
    clock.Advance(1800);
    idle->OnApplicationPause(false);
    EXPECT_TRUE(idle->ShouldGiveIdleRewards());
}

TEST_F(IdleTest, PopupFreezesTheGameCollectsAndRestoresTheTimeScale) {
    auto* popup = root->AddComponent<UIIdleRewardPopup>();
    popup->idle = idle->handle<IdleController>();
    popup->CheckShow();
    EXPECT_FALSE(popup->visible); // nothing asked for

    AwayFor(3600);
    idle->shouldGiveRewards = true;
    // A scale other than 1 shows that closing brings back the value found on opening, not a fixed
    // default.
    scene.clock().SetTimeScale(0.5f);
    popup->CheckShow();
    ASSERT_TRUE(popup->visible);
    EXPECT_EQ(popup->currency, 120);
    EXPECT_EQ(popup->doubleMultiplier, 2);
    EXPECT_FALSE(popup->doubleBtnVisible); // no rewarded video
    EXPECT_EQ(scene.clock().timeScale(), 0.0f);
    popup->DoubleAndQuit(); // no double action was given
    EXPECT_TRUE(popup->visible);

    int shown = 0;
    engine::Subscription s =
        idle->onWinCurrenciesToShow.Subscribe([&](int n, engine::Transform*) { shown = n; });
    popup->CollectAndQuit();
    // The second call finds the popup closed and must not pay again.
    popup->CollectAndQuit();
    EXPECT_FALSE(popup->visible);
    EXPECT_EQ(shown, 120);
    EXPECT_EQ(Coins(), 120);
    EXPECT_EQ(scene.clock().timeScale(), 0.5f);
}

TEST_F(IdleTest, PopupDoubleThatIsNotWatchedStaysOpenWithTheSingleAmount) {
    SetRewardedVideos(true);
    auto* popup = root->AddComponent<UIIdleRewardPopup>();
    popup->idle = idle->handle<IdleController>();
    AwayFor(3600);
    idle->shouldGiveRewards = true;
    popup->CheckShow();
    ASSERT_TRUE(popup->visible);
    EXPECT_TRUE(popup->doubleBtnVisible);
    // The button is offered this time, but the video doesn't complete: nothing is paid yet, and
    // the single amount can still be collected.
    popup->DoubleAndQuit();
    EXPECT_TRUE(popup->visible);
    EXPECT_EQ(popup->currency, 120);
    EXPECT_EQ(Coins(), 0);
    popup->CollectAndQuit();
    EXPECT_EQ(Coins(), 120);
}

} // namespace
} // namespace horde::test

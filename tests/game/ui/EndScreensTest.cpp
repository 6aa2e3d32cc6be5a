// Game-over and victory screens built from their templates.
#include "UiFixture.h"
#include "game/core/ScoreController.h"
#include "game/player/Player.h"

#include <utility>

namespace horde {
namespace {

using testing::UiFixture;

// Drives the two end screens through the interface root. The fixture's app takes the place of the
// application: tests set whether a video is available or watched, then read back its counts of
// quits and ads.
class EndScreens : public UiFixture {
protected:
    UIGameOver& over() { return *root().gameOver.get(); }
    UIVictory& victory() { return *root().victory.get(); }
    // Kills the player and waits until the game-over state has replaced the HUD with its screen.
    // The ASSERT leaves only this helper when it fails, so the calling test goes on.
    void Die() {
        core().CurrentPlayer()->Kill();
        ASSERT_TRUE(RunUntil([&] { return core().CurrentState() == &core().GS_GAME_OVER; }));
        EXPECT_TRUE(over().gameObject().activeInHierarchy());
        EXPECT_FALSE(root().coreGame.get()->gameObject().activeInHierarchy());
    }
};

TEST_F(EndScreens, GameOverOffersTheReviveForItsDurationInRealTime) {
    // Set before dying, so the answer is ready whenever the screen asks for it.
    app.rewardedAvailable = true;
    Die();
    EXPECT_FALSE(over().reviveShown());
    EXPECT_FALSE(over().retryShown());
    // The buttons come after a delay. The extra 0.5 s is slack for the wait, not part of the rule.
    ASSERT_TRUE(RunUntil([&] { return over().reviveShown(); }, over().timeBeforeButtonAppear + 0.5));
    EXPECT_EQ(app.interstitials, 1);
    EXPECT_FLOAT_EQ(over().duration, core().def->maxReviveDuration);

    // The game stands still; the offer still runs out in real time.
    scene.clock().SetTimeScale(0.0f);
    // Stops 30 frames before the end of the offer. With a duration of 5 s that is 270 of 300
    // frames: 0.5 s is left, a tenth of the offer, so the gauge is under 0.2. The 40 frames that
    // follow bring it to 310 and past the end.
    Frames(static_cast<int>(over().duration * 60.0f) - 30);
    EXPECT_TRUE(over().reviveShown());
    EXPECT_LT(over().respawnGauge.get()->targetValue(), 0.2f);
    Frames(40);
    EXPECT_FALSE(over().reviveShown());
    EXPECT_TRUE(over().retryShown());
}

TEST_F(EndScreens, GameOverStatesKillsWavesTimeSurvivedAndBestCombo) {
    Frames(90); // a second and a half survived
    core().CurrentPlayer()->OnEnemyKill();
    core().CurrentPlayer()->OnEnemyKill();
    Die();
    const std::string labels = over().statsLabels.get()->text;
    for (const char* label : {"Kills", "Waves", "Time survived", "Best combo"}) {
        EXPECT_NE(labels.find(label), std::string::npos) << labels;
    }
    const std::string values = over().statsValues.get()->text;
    EXPECT_EQ(values.substr(0, values.find('\n')), "2") << values;
    EXPECT_NE(values.find("\n1\n0:0"), std::string::npos) << "wave 1, seconds: " << values;

    struct Case {
        int kills, waves;
        double seconds;
        int combo;
        const char* text;
    } cases[] = {{0, 1, 0.0, 0, "0\n1\n0:00\n0"},
                 {42, 3, 125.9, 7, "42\n3\n2:05\n7"},
                 {1, 2, -5.0, 1, "1\n2\n0:00\n1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(UIGameOver::StatsFigures(c.kills, c.waves, c.seconds, c.combo), c.text);
    }
}

TEST_F(EndScreens, GameOverAfterTheReviveWasUsedGoesStraightToRetry) {
    app.rewardedAvailable = true;
    // A video is available here, so the used revive is the only thing holding the offer back.
    core().ReviveDone = true;
    Die();
    ASSERT_TRUE(RunUntil([&] { return over().retryShown(); }, over().timeBeforeButtonAppear + 0.5));
    EXPECT_FALSE(over().reviveShown());
}

TEST_F(EndScreens, WithoutARewardedVideoThereIsNoReviveAndDecliningShowsRetry) {
    Die();
    ASSERT_TRUE(RunUntil([&] { return over().retryShown(); }, over().timeBeforeButtonAppear + 0.5));
    EXPECT_FALSE(over().reviveShown());
    over().retryButton.get()->Press();
    EXPECT_EQ(app.quits, 1);
}

TEST_F(EndScreens, WatchedReviveBringsTheGameBackToTheHud) {
    app.rewardedAvailable = true;
    app.rewardedWatched = true;
    Die();
    ASSERT_TRUE(RunUntil([&] { return over().reviveShown(); }, 3.0));
    over().reviveButton.get()->Press();
    // The result is read one frame after the press, once the scene has had a chance to apply the
    // change of state.
    Frames(1);
    EXPECT_NE(core().CurrentState(), &core().GS_GAME_OVER);
    EXPECT_TRUE(root().coreGame.get()->gameObject().activeInHierarchy());
}

TEST_F(EndScreens, TheReviveOfferWaitsForItsVideoWhichDecides) {
    app.rewardedAvailable = true;
    app.holdVideos = true;
    Die();
    ASSERT_TRUE(RunUntil([&] { return over().reviveShown(); }, 3.0));
    over().reviveButton.get()->Press();
    over().reviveButton.get()->Press(); // a second tap while the video plays asks for nothing
    EXPECT_EQ(app.videosShown, std::vector<std::string>{"Revive"});
    Frames(static_cast<int>(over().duration * 60.0f) + 30);
    EXPECT_TRUE(over().reviveShown()) << "the offer's time stood still under the video";
    std::exchange(app.heldVideo, nullptr)(false);
    EXPECT_TRUE(over().retryShown()) << "not watched: only the retry is left";
    EXPECT_EQ(core().CurrentState(), &core().GS_GAME_OVER);
}

TEST_F(EndScreens, VictoryWithNothingToWinOffersContinueOnlyAndCollectsOnce) {
    // A precondition of the test: with coins to win, the screen would offer the other continue
    // button.
    ASSERT_EQ(core().GetCurrenciesToWin(), 0);
    core().DebugWin();
    Frames(1);
    ASSERT_TRUE(victory().gameObject().activeInHierarchy());
    EXPECT_FALSE(victory().continueCoinsShown());
    EXPECT_FALSE(victory().continueNoCoinsShown());
    ASSERT_TRUE(
        RunUntil([&] { return victory().continueNoCoinsShown(); }, victory().timeBeforeButtonAppear + 0.5));
    EXPECT_FALSE(victory().continueCoinsShown());
    EXPECT_TRUE(victory().best.get()->activeSelf()) << "a score of 0 equals a best of 0";

    // Taken before the press, so the check below covers both the press and the second call.
    const int before = core().currenciesController.CurrenciesWon;
    victory().continueNoCoins.get()->Press();
    victory().CollectAndContinue(); // a double tap collects nothing more
    EXPECT_EQ(core().currenciesController.CurrenciesWon, before);
    EXPECT_FALSE(victory().canGetMoney());
    EXPECT_FALSE(victory().continueNoCoinsShown());
    EXPECT_EQ(app.quits, 0) << "waits collectDuration first";
    // For a collectDuration of 1 s this runs 63 frames. The 3 spare ones cover the fraction cut
    // off by the cast and rounding in the clock.
    Frames(static_cast<int>(victory().collectDuration * 60.0f) + 3);
    EXPECT_EQ(app.quits, 1);
    // The game is frozen while the screen is up. If leaving didn't restore the scale, the next run
    // would stand still.
    EXPECT_EQ(scene.clock().timeScale(), 1.0f);
}

TEST_F(EndScreens, VictoryGaugeNeedsBothFeaturesAndAVideo) {
    // The first three fields are inputs and shown is the expected result. One row has everything
    // on and the others switch off one input apiece, which proves that each is needed.
    struct Case {
        bool adsRewarded, gaugeFeature, video, shown;
    };
    for (const Case& c : {Case{true, true, true, true}, Case{true, true, false, false},
                          Case{false, true, true, false}, Case{true, false, true, false}}) {
        // gtest writes a bool in a Message as a word, so the second row is traced as
        // "truetruefalse".
        SCOPED_TRACE(::testing::Message() << c.adsRewarded << c.gaugeFeature << c.video);
        // The fixture is shared by all rows, so features left from the previous row would spoil
        // this one.
        app.features.clear();
        if (c.adsRewarded) {
            app.features.insert("Ads_Rewarded");
        }
        if (c.gaugeFeature) {
            app.features.insert("Multiply_Currencies_Gauge_On_Victory");
        }
        app.rewardedAvailable = c.video;
        victory().Show();
        EXPECT_FALSE(victory().multiplierShown()) << "hidden until the buttons appear";
        // Called directly to skip the delay, since only the choice of buttons matters here.
        victory().ShowContinueButtons();
        EXPECT_EQ(victory().multiplierShown(), c.shown);
        victory().Hide();
    }
}

TEST_F(EndScreens, VictoryMultiplierCreditsTheGaugeWhenWatchedAndThePlainWinOtherwise) {
    // Both rounds use the same world, and quits and coins keep adding up. That is why they are
    // compared with values taken at the start of the round.
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        app.features = {"Ads_Rewarded", "Multiply_Currencies_Gauge_On_Victory"};
        app.rewardedAvailable = true;
        app.rewardedWatched = watched;
        // Without this the wait for a video below would be satisfied at once by the one from the
        // first round.
        app.videosShown.clear();
        const int quitsBefore = app.quits;
        // A score of 40 is worth 40 coins here, which is the plain win the unwatched round must
        // pay.
        core().scoreController->SetScore(40);
        victory().Show();
        ASSERT_TRUE(
            RunUntil([&] { return victory().multiplierShown(); }, victory().timeBeforeButtonAppear + 0.5));
        EXPECT_TRUE(victory().continueCoinsShown());
        UIValueForGaugeMultiply& gauge = *victory().currencyMultiplierGaugeButton.get();
        Frames(20); // the cursor moves on although the game is frozen
        const int before = core().currenciesController.CurrenciesWon;
        gauge.ButtonTapped();
        // Read after the tap, when the cursor has stopped, so it is the amount the watched video
        // must credit. It has to exceed 40, or the round couldn't tell the multiplied win from the
        // plain one.
        const int64_t stoppedAt = gauge.GetCurrentValue();
        ASSERT_TRUE(RunUntil([&] { return !app.videosShown.empty(); }, 1.0));
        EXPECT_EQ(app.videosShown, std::vector<std::string>{"multiplyCoins"});
        victory().CollectAndContinue(); // a late tap on continue collects nothing more
        const int credited = core().currenciesController.CurrenciesWon - before;
        if (watched) {
            EXPECT_GT(stoppedAt, 40);
            EXPECT_EQ(credited, stoppedAt);
        } else {
            EXPECT_EQ(credited, 40) << "a failed video still pays the plain win";
        }
        EXPECT_FALSE(victory().multiplierShown());
        // Waits for exactly one more quit, so collecting twice must not make the screen leave
        // twice.
        ASSERT_TRUE(RunUntil([&] { return app.quits == quitsBefore + 1; }, victory().collectDuration + 0.2));
    }
}

TEST_F(EndScreens, VictoryBestMarkerHiddenBelowTheBestScore) {
    // The score is still 0, below this best, so the marker stays off. With a best of 0 the same
    // score ties and shows it, as the earlier victory test checks.
    app.best = 100;
    core().DebugWin();
    Frames(1);
    EXPECT_FALSE(victory().best.get()->activeSelf());
}

} // namespace
} // namespace horde

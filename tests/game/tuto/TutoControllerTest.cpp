// The tutorial's run: steps in order, what each action does, which event validates which
// step, its end in the saved data and the reset of an unfinished tutorial at launch.
#include "TutoFixture.h"
#include "game/items/LootSpawner.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/player/InputsManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerDirArrow.h"
#include "game/tuto/LaunchTuto.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

using A = TutoStepActionType;
using C = TutoStepValidateConditionType;

// Combines the test world with four level objects that the actions refer to by name. The pointers
// are null until `MakeLevelObjects` has run.
class TutoControllerTest : public ::testing::Test, public TutoWorld {
protected:
    void MakeLevelObjects() override {
        pad = LevelObj("Pad", false);
        sign = LevelObj("Sign", true);
        back = LevelObj("BackButton", true, overlay.root);
        cont = LevelObj("ContinueButton", false, overlay.root);
        // Away from the origin, so a test can tell that the target arrow really moved to the pad.
        pad->transform().SetPosition({3, 0, 8});
    }
    TutoLevelObj* pad = nullptr;
    TutoLevelObj* sign = nullptr;
    TutoLevelObj* back = nullptr;
    TutoLevelObj* cont = nullptr;
};

TEST_F(TutoControllerTest, StepsRunTheirActionsInOrderAndTheEndIsSaved) {
    TutoDef def;
    def.steps.push_back(Step("show", C::TVC_GAME_START, {},
                             {Act(A::TA_SHOW_LEVEL_OBJ, "Pad"), Act(A::TA_HIDE_LEVEL_OBJ, "Sign"),
                              Act(A::TA_SET_MSG, "hello", false, {0, 400, 0}),
                              Act(A::TA_SET_TAP_HAND_VISIBLE, {}, true, {-50, 60, 0}),
                              Act(A::TA_SHOW_RIGHT_AIM, {}, true), Act(A::TA_SHOW_LEFT_MOVE, {}, true),
                              Act(A::TA_SET_PLAYER_CAN_SHOOT, {}, false), Act(A::TA_SHOW_TARGET, "Pad")}));
    // The first list runs when the step is entered, the second when it is left. "lots" is not a
    // number, to check that it adds nothing.
    def.steps.push_back(Step("coins", C::TVC_WAVE_STARTED, {},
                             {Act(A::TA_GIVE_COINS, "25"), Act(A::TA_GIVE_COINS, "lots")},
                             {Act(A::TA_SET_MSG, ""), Act(A::TA_SHOW_TARGET, "nothing"),
                              Act(A::TA_SET_PLAYER_CAN_SHOOT, {}, true)}));
    TutoAction loot = Act(A::TA_FORCE_NEXT_LOOT);
    loot.actionObject = "rifle";
    loot.actionObject2 = "rarity_rare";
    // The item and its rarity are given by id, and the level comes from the x size, cut to a whole
    // number: 2.7 gives 2.
    loot.actionSize = {2.7f, 0};
    def.steps.push_back(Step("loot", C::TVC_WAVE_COMPLETE, {}, {loot}));
    Build(def);
    // Read beforehand, so the check on the coins holds whatever the starting balance is.
    const long long coinsBefore = Saved().inventory.GetCount(SavedDataTUType::CURRENCY);

    StartRun(); // onGameStarted validates the first step, the first wave the second
    EXPECT_EQ(StepId(), "loot");
    EXPECT_TRUE(Saved().tutoData.started);
    EXPECT_TRUE(pad->gameObject().activeSelf());
    EXPECT_FALSE(sign->gameObject().activeSelf());
    EXPECT_FALSE(back->gameObject().activeSelf()) << "hidden while the tutorial runs";
    EXPECT_TRUE(overlay.hand->activeSelf());
    EXPECT_EQ(overlay.hand->GetComponent<engine::ui::RectTransform>()->anchoredPosition, glm::vec2(-50, 60));
    EXPECT_TRUE(overlay.aim->activeSelf());
    EXPECT_TRUE(overlay.move->activeSelf());
    EXPECT_FALSE(overlay.box->activeSelf()) << "the second step's leave action emptied it";
    EXPECT_FALSE(tuto().targetArrow->activeSelf()) << "an unknown id hides the arrow";
    EXPECT_TRUE(core().CurrentPlayer()->CanShoot);
    EXPECT_EQ(Saved().inventory.GetCount(SavedDataTUType::CURRENCY), coinsBefore + 25) << "\"lots\" gives 0";
    EXPECT_EQ(core().overrideNextChestCount, 1);
    EXPECT_EQ(LootSpawner::forceNextLootLevel, 2);

    // The last step waits for a wave to be completed. With no step after it, the tutorial ends and
    // writes its flag.
    ASSERT_TRUE(world.RunUntil([&] { return Saved().tutoData.ended; }, 10.0)) << "on the first wave's end";
    EXPECT_TRUE(cont->gameObject().activeSelf());
    EXPECT_TRUE(back->gameObject().activeSelf());
    EXPECT_EQ(tuto().CurrentStep(), nullptr);
    EXPECT_FALSE(overlay.hand->activeSelf()) << "the end resets the overlay";

    // Saved on disk, and never run again: neither in this application nor after a relaunch.
    SavedData onDisk;
    // Loaded into a separate object, so the check reads the file and not the values in memory.
    ASSERT_TRUE(PersitantDataUtils::LoadData(app.save->dataPath, onDisk));
    EXPECT_TRUE(onDisk.tutoData.ended);
    world.game.timeManager->ResetTimeScale();
    app.app->Quit();
    StartRun();
    // An index of -1 means that no step is running.
    EXPECT_EQ(tuto().CurrentStepIdx, -1);
    EXPECT_FALSE(tuto().NeedDataReset());
    // These are static and outlive the test, so they would still force the loot of a later one in
    // the same process.
    LootSpawner::forceNextLoot = nullptr;
    LootSpawner::forceNextLootRarity = nullptr;
    LootSpawner::forceNextLootLevel = 0;
}

TEST_F(TutoControllerTest, MessagesTargetsAndTheMaskFollowTheirActions) {
    TutoDef def;
    // No event validates a step without a condition, so the tutorial rests here while the test
    // looks at the overlay.
    def.steps.push_back(Step(
        "msg", C::TVC_NONE, {},
        {Act(A::TA_SET_MSG, "first", false, {0, 300, 0}), Act(A::TA_SET_MSG, "second", false, {10, -200, 0}),
         Act(A::TA_SHOW_TARGET, "Pad"), Act(A::TA_SET_MASK_ZONE_UI, {}, true, {40, -100, 0}, {200, 160})}));
    Build(def);
    StartRun();
    // Both messages are set on entering the step; the later one wins, with its own position.
    EXPECT_EQ(overlay.ui->CurrentMessage(), "second");
    EXPECT_EQ(overlay.box->GetComponent<engine::ui::RectTransform>()->anchoredPosition, glm::vec2(10, -200));
    ASSERT_TRUE(tuto().targetArrow->activeSelf());
    EXPECT_EQ(tuto().targetArrow->transform().position(), glm::vec3(3, 0, 8));
    // The player's direction arrow is optional. If there is one, it must point at the same object
    // as the target arrow.
    if (PlayerDirArrow* dir = core().CurrentPlayer()->dirArrow) {
        EXPECT_EQ(dir->forceTarget.Get(), &pad->gameObject());
    }
    ASSERT_TRUE(overlay.mask->gameObject().activeSelf());

    // The four panels cover the canvas but the rectangle centred at (40, -100) from the middle.
    const engine::ui::Rect canvas{{0, 0}, {720, 1280}};
    const glm::vec2 mid = canvas.center();
    auto resolved = [&](engine::ui::RectTransform* rt) {
        // Computes the panel's rectangle from its anchors against the given canvas, so the check
        // needs no layout frame.
        rt->Resolve(canvas, glm::mat3(1.0f));
        return rt->rect();
    };
    const engine::ui::Rect top = resolved(overlay.mask->top.get());
    const engine::ui::Rect bottom = resolved(overlay.mask->bottom.get());
    const engine::ui::Rect right = resolved(overlay.mask->right.get());
    const engine::ui::Rect left = resolved(overlay.mask->left.get());
    // The middle is (360, 640), so the hole is centred at (400, 540) and, at 200 by 160, spans x
    // 300 to 500 and y 460 to 620. The top and bottom panels take the full width above 620 and
    // below 460. The side panels fill only the band between them, so no two panels overlap.
    EXPECT_EQ(top.min, glm::vec2(0, mid.y - 100 + 80));
    EXPECT_EQ(top.max, glm::vec2(720, 1280));
    EXPECT_EQ(bottom.min, glm::vec2(0, 0));
    EXPECT_EQ(bottom.max, glm::vec2(720, mid.y - 100 - 80));
    EXPECT_EQ(right.min, glm::vec2(mid.x + 40 + 100, mid.y - 180));
    EXPECT_EQ(right.max, glm::vec2(720, mid.y - 20));
    EXPECT_EQ(left.min, glm::vec2(0, mid.y - 180));
    EXPECT_EQ(left.max, glm::vec2(mid.x + 40 - 100, mid.y - 20));

    // Has to undo what the step's actions showed, although the step was never validated.
    tuto().Reset();
    EXPECT_FALSE(overlay.box->activeSelf());
    EXPECT_FALSE(overlay.mask->gameObject().activeSelf());
    EXPECT_FALSE(tuto().targetArrow->activeSelf());
}

// Each source raises one condition; a step advances on its own condition only.
struct ConditionCase {
    C condition;
    std::string data;
};

// Reuses the controller tests' world and runs once for each condition listed in the instantiation
// below.
class TutoConditionTest : public TutoControllerTest, public ::testing::WithParamInterface<ConditionCase> {
protected:
    // Raises condition `c` through the part of the game that raises it.
    void Raise(C c) {
        switch (c) {
        case C::TVC_LEVEL_COMPLETE:
            core().onGameWon.Invoke();
            break;
        case C::TVC_MAINMENU_SHOWN:
            tuto().OnMainMenuShown();
            break;
        case C::TVC_INCREMENTAL_UPGRADED:
            app.upgrades->onUpgradesChanged.Invoke();
            break;
        case C::TVC_GAME_OVER:
            core().onGameOver.Invoke();
            break;
        case C::TVC_GAME_START:
            core().onGameStarted.Invoke();
            break;
        case C::TVC_LEVEL_UP:
            app.app->onLevelChanged.Invoke();
            break;
        case C::TVC_REACH_COINS:
            // Above the goal of 400 used by the coin case.
            app.inventory->AddCurrencies(500);
            break;
        case C::TVC_DURATION:
            // Longer than the 2 s used by the duration case.
            world.Step(3.0);
            break;
        case C::TVC_KILL:
            core().CurrentPlayer()->onEnemyKill.Invoke();
            break;
        case C::TVC_MOVE_TO_TARGET:
            tuto().OnPlayerReachTarget();
            break;
        case C::TVC_WAVE_COMPLETE:
            core().onWaveCompleted.Invoke({});
            break;
        case C::TVC_WAVE_STARTED:
            core().onWaveStarted.Invoke();
            break;
        case C::TVC_LOOT_CHOICE_SHOWN:
            tuto().OnLootChoiceShown();
            break;
        case C::TVC_THROW_GRENADE:
            core().CurrentPlayer()->onThrowGrenade.Invoke();
            break;
        case C::TVC_NONE:
            break;
        }
    }
};

// The first step waits for the tested condition and the second for nothing, so the step id tells
// whether the condition was met. Each other condition is raised in turn and must leave the first
// step in place; then the right one is raised and must advance it.
TEST_P(TutoConditionTest, OnlyItsOwnEventValidatesTheStep) {
    const ConditionCase& tc = GetParam();
    TutoDef def;
    def.steps.push_back(Step("wait", tc.condition, tc.data));
    def.steps.push_back(Step("after", C::TVC_NONE));
    Build(def);
    StartRun();
    ASSERT_EQ(StepId(), "wait");
    for (const auto& [other, name] : EnumEntries(C{})) {
        // The tested condition is kept for the end. The other two depend on an amount and not on a
        // single event, so they are left out of the loop.
        if (other == tc.condition || other == C::TVC_DURATION || other == C::TVC_REACH_COINS) {
            continue; // time and coins are tested with their own data below
        }
        Raise(other);
        ASSERT_EQ(StepId(), "wait") << name << " must not validate " << engine::data::EnumName(tc.condition);
    }
    Raise(tc.condition);
    EXPECT_EQ(StepId(), "after");
}

// The game start and wave start are not listed because `StartRun` raises both itself: a step
// waiting for one would be over before the loop begins. They are still raised in the loop, as
// events that must not validate the other steps.
INSTANTIATE_TEST_SUITE_P(
    EveryCondition, TutoConditionTest,
    ::testing::Values(ConditionCase{C::TVC_LEVEL_COMPLETE, ""}, ConditionCase{C::TVC_MAINMENU_SHOWN, ""},
                      ConditionCase{C::TVC_INCREMENTAL_UPGRADED, ""}, ConditionCase{C::TVC_GAME_OVER, ""},
                      ConditionCase{C::TVC_LEVEL_UP, ""}, ConditionCase{C::TVC_REACH_COINS, "400"},
                      ConditionCase{C::TVC_DURATION, "2"}, ConditionCase{C::TVC_KILL, ""},
                      ConditionCase{C::TVC_MOVE_TO_TARGET, ""}, ConditionCase{C::TVC_WAVE_COMPLETE, ""},
                      ConditionCase{C::TVC_LOOT_CHOICE_SHOWN, ""}, ConditionCase{C::TVC_THROW_GRENADE, ""}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) {
        // Names each case after its condition, so a failure shows which one it was.
        return std::string(engine::data::EnumName(info.param.condition));
    });

TEST_F(TutoControllerTest, ADurationAdvancesOnTheFrameItIsReachedAndBadOnesNever) {
    TutoDef def;
    def.steps.push_back(Step("timed", C::TVC_DURATION, "2.5"));
    def.steps.push_back(Step("zero", C::TVC_DURATION, "0"));
    Build(def);
    StartRun();
    // A quarter of a second is exact in binary, so nine frames make exactly 2.25 s and the tenth
    // reaches 2.5 without a rounding error.
    for (int i = 0; i < 9; ++i) {
        world.scene.Frame(0.25);
    }
    EXPECT_EQ(StepId(), "timed") << "2.25 s of 2.5";
    world.scene.Frame(0.25);
    EXPECT_EQ(StepId(), "zero");
    world.Step(30.0, 0.25);
    EXPECT_EQ(StepId(), "zero") << "a zero duration never completes";

    // A negative number, a word, a number with a unit and an empty text.
    for (const char* bad : {"-1", "soon", "2.5s", ""}) {
        TutoDef d;
        d.steps.push_back(Step("bad", C::TVC_DURATION, bad));
        tuto().def = &d;
        // The tutorial is still on a later step at the first pass, and `CheckStart` does nothing
        // past the first step. The reset must therefore come before it.
        tuto().Reset();
        tuto().CheckStart();
        world.Step(5.0, 0.25);
        EXPECT_EQ(StepId(), "bad") << "\"" << bad << "\" stays untimed";
        // `d` ends with this pass of the loop, so the controller must be pointed back at the
        // lasting definition before that.
        tuto().def = &*meta->tuto;
        tuto().Reset();
    }
}

TEST_F(TutoControllerTest, AStepWithAMinimumHoldsAnEarlyEventUntilItsTimeIsUp) {
    TutoDef def;
    TutoStep read = Step("read", C::TVC_KILL);
    read.minDuration = 2.0f;
    def.steps.push_back(read);
    def.steps.push_back(Step("kill", C::TVC_KILL));
    def.steps.push_back(Step("after", C::TVC_NONE));
    Build(def);
    StartRun();
    tuto().Validate(C::TVC_KILL); // the zombie died at once
    for (int i = 0; i < 7; ++i) {
        world.scene.Frame(0.25);
    }
    EXPECT_EQ(StepId(), "read") << "1.75 s of 2";
    world.scene.Frame(0.25);
    EXPECT_EQ(StepId(), "kill") << "the held kill completes it once 2 s have passed";
    tuto().Validate(C::TVC_KILL);
    EXPECT_EQ(StepId(), "after") << "without a minimum the event completes at once";
}

TEST_F(TutoControllerTest, WinningItsLevelEndsTheTutorialAndTheMenuStepsAreAOneTimeHint) {
    TutoDef def;
    def.steps.push_back(Step("throw", C::TVC_THROW_GRENADE, {}, {Act(A::TA_SET_TAP_HAND_VISIBLE, {}, true)},
                             {Act(A::TA_SET_TAP_HAND_VISIBLE, {}, false)}));
    def.steps.push_back(Step("finish", C::TVC_LEVEL_COMPLETE, {}, {Act(A::TA_SET_MSG, "finish it")}));
    def.steps.push_back(Step("menu", C::TVC_MAINMENU_SHOWN));
    def.steps.push_back(Step("upgrade", C::TVC_INCREMENTAL_UPGRADED, {}, {Act(A::TA_SET_MSG, "buy")}));
    Build(def);
    StartRun();
    ASSERT_EQ(StepId(), "throw");
    // The grenade went before its step: the level is won while the step still waits for one.
    core().Win();
    EXPECT_EQ(StepId(), "menu") << "on to the steps after the level";
    EXPECT_FALSE(overlay.hand->activeSelf()) << "the waiting step was left";
    EXPECT_TRUE(Saved().tutoData.ended) << "saved at once: closing now keeps the level won";
    EXPECT_FALSE(tuto().NeedDataReset());

    tuto().OnMainMenuShown();
    ASSERT_EQ(StepId(), "upgrade");
    EXPECT_EQ(overlay.ui->CurrentMessage(), "buy");
    // Play instead of the upgrade: the hint is over and its message goes with it, for good.
    app.app->Quit();
    StartRun();
    EXPECT_EQ(StepId(), "none");
    EXPECT_EQ(overlay.ui->CurrentMessage(), "");
    tuto().OnMainMenuShown();
    EXPECT_EQ(StepId(), "none");
}

TEST_F(TutoControllerTest, ACoinGoalCompletesOnceTheCoinsReachIt) {
    TutoDef def;
    def.steps.push_back(Step("words", C::TVC_REACH_COINS, "plenty"));
    def.steps.push_back(Step("coins", C::TVC_REACH_COINS, "300"));
    def.steps.push_back(Step("after", C::TVC_NONE));
    Build(def);
    StartRun();
    app.inventory->AddCurrencies(1000);
    EXPECT_EQ(StepId(), "words") << "an unparsable amount never completes";
    // The step before can never complete, so the test moves on by hand.
    tuto().CurrentStepIdx = 1;
    // The 1000 coins added above already exceed the goal, so the balance has to go back to zero.
    // Then 299 coins fall one short, and one more makes 300.
    app.inventory->DebugPoor();
    app.inventory->AddCurrencies(299);
    EXPECT_EQ(StepId(), "coins");
    app.inventory->AddCurrencies(1);
    EXPECT_EQ(StepId(), "after");
}

TEST_F(TutoControllerTest, CheckStartRestartsOnlyFromTheFirstStep) {
    TutoDef def;
    def.steps.push_back(Step("one", C::TVC_KILL, {}, {Act(A::TA_SET_MSG, "one")}));
    def.steps.push_back(Step("two", C::TVC_KILL));
    def.steps.push_back(Step("three", C::TVC_NONE));
    Build(def);
    StartRun();
    // `StartRun` has already started the tutorial, so this is a second start while step 0 is
    // current.
    tuto().CheckStart();
    EXPECT_EQ(StepId(), "one") << "step 0 restarts";
    EXPECT_EQ(overlay.ui->CurrentMessage(), "one");
    core().CurrentPlayer()->onEnemyKill.Invoke();
    ASSERT_EQ(StepId(), "two");
    tuto().CheckStart();
    EXPECT_EQ(StepId(), "two") << "past the first step a new start changes nothing";

    // A restarted run makes a new player: its kills still count.
    app.app->Restart();
    EXPECT_EQ(StepId(), "two");
    // The player is fetched again because the restart replaced it; a pointer kept from before
    // would be the old one.
    core().CurrentPlayer()->onEnemyKill.Invoke();
    EXPECT_EQ(StepId(), "three");
}

TEST_F(TutoControllerTest, MissingObjectsAreSkippedAndTheTutorialStillEnds) {
    TutoDef def;
    // Each action names something that does not exist, or nothing at all. They must be skipped one
    // by one without stopping the step.
    def.steps.push_back(Step("ghosts", C::TVC_KILL, {},
                             {Act(A::TA_SHOW_LEVEL_OBJ, "Nowhere"), Act(A::TA_SHOW_TARGET, "Nowhere"),
                              Act(A::TA_SPAWN_ZOMBIES, "nobody"), Act(A::TA_FORCE_NEXT_LOOT)}));
    Build(def);
    // The overlay is disabled and its message box reference emptied, so the run must also cope
    // with the lack of an interface.
    overlay.root->SetActive(false);
    overlay.ui->msgBox.target = {};
    StartRun();
    EXPECT_EQ(StepId(), "ghosts");
    EXPECT_EQ(LootSpawner::forceNextLoot, nullptr) << "no item named: nothing forced";
    // This is the only step, so validating it ends the tutorial.
    core().CurrentPlayer()->onEnemyKill.Invoke();
    EXPECT_TRUE(Saved().tutoData.ended);
    core().overrideNextChestCount = 0;
}

TEST_F(TutoControllerTest, TheIdleHintShowsOnTheFirstLevelUntilATouchAndAfterIdling) {
    Build({});
    core().Warmup(0); // a player, no wave: game time runs at its normal pace
    Player* player = core().CurrentPlayer();
    ASSERT_NE(player, nullptr);
    engine::Scene& scene = world.scene;
    engine::GameObject* root = scene.CreateObject("Hint");
    auto* hint = root->AddComponent<LaunchTuto>();
    engine::GameObject* visual = scene.CreateObject("Visual", root);
    engine::GameObject* center = scene.CreateObject("Center", visual);
    engine::GameObject* cont = scene.CreateObject("HandCont", visual);
    engine::GameObject* hand = scene.CreateObject("Hand", cont);
    center->transform().SetLocalPosition({-180, -330, 0});
    hint->visual.target = visual->handle();
    hint->centerRef.target = center->handle();
    hint->tapHandCont.target = cont->handle();
    hint->tapHand.target = hand->handle();
    hint->showIfIdleDelay = 5.0f;
    hint->changePosDelay = 1.0f;
    hint->randomPosDelta = {80, 60};

    hint->Setup(0, player);
    EXPECT_FALSE(visual->activeSelf()) << "Setup hides it";
    world.Step(0.1);
    ASSERT_TRUE(visual->activeSelf()) << "the first level, never touched";
    const glm::vec3 p = cont->transform().localPosition();
    EXPECT_LE(std::abs(p.x + 180), 80.0f);
    EXPECT_LE(std::abs(p.y + 330), 60.0f);

    player->InputDown({});
    world.Step(0.1);
    EXPECT_FALSE(visual->activeSelf()) << "a touch hides it";
    world.Step(4.0);
    EXPECT_FALSE(visual->activeSelf());
    world.Step(1.5);
    EXPECT_TRUE(visual->activeSelf()) << "back after 5 s without a touch";

    // On a later level only idling shows it.
    player->InputDown({});
    hint->Setup(3, player);
    world.Step(2.0);
    EXPECT_FALSE(visual->activeSelf());

    // A thumb held on the move pad is not idling, however long it stays down.
    ASSERT_NE(player->inputsManager, nullptr);
    player->inputsManager->movementFinger = InputsManager::Finger{0, {100, 200}};
    world.Step(8.0);
    EXPECT_FALSE(visual->activeSelf()) << "shown under a held finger";
    player->inputsManager->movementFinger.reset();
    world.Step(4.0);
    EXPECT_FALSE(visual->activeSelf()) << "the idle time counts from the release";
    world.Step(1.5);
    EXPECT_TRUE(visual->activeSelf());
}

// A save from a build that left the tutorial unfinished after its level (until an upgrade was
// bought) holds a real player's progress: it is kept, and the tutorial counts as ended.
TEST(TutoLaunch, AnUnfinishedTutorialWhoseLevelWasWonKeepsTheData) {
    TempFolder folder;
    {
        TutoWorld first(folder.path());
        TutoDef def;
        def.steps.push_back(Step("one", C::TVC_NONE));
        first.Build(def);
        first.Saved().tutoData.started = true;
        first.Saved().inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
        first.app.inventory->AddCurrencies(390);
    }
    TutoWorld relaunch(folder.path());
    TutoDef def;
    def.steps.push_back(Step("one", C::TVC_NONE));
    relaunch.Build(def);
    EXPECT_EQ(relaunch.app.app->GetPlayerLevel(), 1);
    EXPECT_EQ(relaunch.app.inventory->GetCurrencies(), 390);
    EXPECT_TRUE(relaunch.Saved().tutoData.ended);
    relaunch.StartRun();
    EXPECT_EQ(relaunch.StepId(), "none") << "the tutorial does not run again";
}

// Uses no fixture, because it needs two worlds one after the other on the same data folder. The
// folder is declared first, so it outlives both.
TEST(TutoLaunch, AStartedButUnfinishedTutorialResetsTheDataAtLaunch) {
    TempFolder folder;
    {
        TutoWorld first(folder.path());
        TutoDef def;
        // A step that no event validates, so the tutorial is sure to be unfinished when this world
        // is closed.
        def.steps.push_back(Step("one", C::TVC_NONE));
        first.Build(def);
        first.StartRun();
        // Gives the save a value outside the tutorial's own data, to show that the reset covers
        // more than the tutorial's flags.
        first.app.inventory->AddCurrencies(777);
        ASSERT_TRUE(first.Saved().tutoData.started);
        ASSERT_FALSE(first.Saved().tutoData.ended);
    } // the application is closed during the tutorial

    // Opens the same folder and so finds the save left by the first world.
    TutoWorld relaunch(folder.path());
    TutoDef def;
    def.steps.push_back(Step("one", C::TVC_NONE));
    relaunch.Build(def);
    // Checked before `StartRun`, so the reset must have happened during the launch itself. A later
    // check would find the flag set again by the new run.
    EXPECT_FALSE(relaunch.Saved().tutoData.started);
    EXPECT_EQ(relaunch.app.inventory->GetCurrencies(), 0) << "every saved value is reset";
    EXPECT_EQ(relaunch.tuto().CurrentStepIdx, -1);
    relaunch.StartRun();
    EXPECT_EQ(relaunch.StepId(), "one") << "the tutorial starts again from its first step";
}

} // namespace
} // namespace horde::test

#include "CoreFixture.h"
#include "game/core/AI.h"
#include "game/core/Character.h"
#include "game/core/TeamHandler.h"
#include "game/core/TimeManager.h"
#include "game/core/goals/GoalManager.h"
#include "game/health/Damageable.h"
#include "game/level/Chest.h"
#include "game/level/LevelBuilderSingleSections.h"
#include "game/level/Section.h"
#include "game/meta/CharacterSkin.h"
#include "game/player/Player.h"
#include "game/player/PlayerLook.h"
#include "game/zombies/ZombiesController.h"
#include "game/zombies/spawning/ZombiesSpawner.h"

#include <gmock/gmock.h>

namespace horde::test {
namespace {

using engine::LogLevel;
using ::testing::ElementsAre;

using CoreControllerTest = CoreFixture;

TEST_F(CoreControllerTest, AGameRunsFromWarmupThroughItsWavesToVictory) {
    Build();
    Record();
    Start();
    PlayToTheEnd();
    EXPECT_THAT(events, ElementsAre("player", "warmup", "started", "wave0", "completed0:2", "wave1",
                                    "completed1:2", "wave2", "won"));
    EXPECT_EQ(log.Count(LogLevel::Debug, "Enter Game"), 1);
    EXPECT_EQ(log.Count(LogLevel::Debug, "OnGoalComplete"), 3);
    EXPECT_EQ(log.Count(LogLevel::Debug, "VICTORY"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Victory freezes game time within half a second of real time.
    Step(0.6);
    EXPECT_FLOAT_EQ(scene.clock().timeScale(), 0.0f);
}

TEST_F(CoreControllerTest, ASingleWaveLevelIsWonWithoutChestsOrWaveCompleted) {
    AddTimer("t1", 1.0f);
    AddLevel({"t1"});
    Build();
    Record();
    Start();
    ASSERT_TRUE(RunUntil([&] { return State() == &core->GS_WON; }, 5.0));
    EXPECT_THAT(events, ElementsAre("player", "warmup", "started", "wave0", "won"));
    std::vector<Chest*> chests;
    // Searches the section itself, so chests that were created without a notification would be
    // found too.
    core->CurrentSection()->gameObject().GetComponentsInChildren(chests, true);
    EXPECT_TRUE(chests.empty());
}

TEST_F(CoreControllerTest, AWaveWithoutASpawnFlowDoesNotStartAndSaysWhy) {
    AddLevel({"t1", "t1"});
    content.core.progression.defaultFlowType = ZombieSpawnFlowType::None;
    Build();
    Record();
    Start();
    Step(2.0);
    EXPECT_THAT(events, ElementsAre("player", "warmup", "started")) << "no wave started, none completed";
    EXPECT_EQ(log.Count(LogLevel::Error, "Unknown spawn flow type"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Wave 0 of level 0 does not start: its spawn flow is \"None\""), 1);
}

TEST_F(CoreControllerTest, OverrideNextChestCountServesOneWaveOnly) {
    Build();
    Record();
    Start();
    // Set while wave 0 is running and used when that wave ends. It then goes back to 0, so wave 1
    // offers the usual two chests again.
    core->overrideNextChestCount = 1;
    PlayToTheEnd();
    EXPECT_THAT(events, ElementsAre("player", "warmup", "started", "wave0", "completed0:1", "wave1",
                                    "completed1:2", "wave2", "won"));
    EXPECT_EQ(core->overrideNextChestCount, 0);
}

TEST_F(CoreControllerTest, ChestsOfAWaveAreRemovedWhenTheNextWaveStarts) {
    Build();
    Start();
    std::vector<Chest*> offered;
    engine::Subscription s =
        core->onWaveCompleted.Subscribe([&](const std::vector<Chest*>& chests) { offered = chests; });
    ASSERT_TRUE(RunUntil([&] { return !offered.empty(); }));
    ASSERT_EQ(offered.size(), 2u);
    for (Chest* c : offered) {
        EXPECT_TRUE(c->IsOpen());
        // In front of the player, at the section's spawn distance (on the ground plane: the
        // player's body may settle a little on the floor after the chests were placed).
        const glm::vec3 d = c->transform().position() - core->CurrentPlayer()->transform().position();
        EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), 3.0f, 1e-4f);
    }
    const auto h0 = offered[0]->handle<Chest>();
    game.timeManager->ResetTimeScale();
    core->NextWave();
    scene.Frame(1.0 / 60.0);
    EXPECT_FALSE(h0);
}

TEST_F(CoreControllerTest, TheEndOfAWaveSlowsTimeUntilTheNextWave) {
    Build();
    content.core.bulletTimeEndWave.targetTimeScale = 0.25f;
    Start();
    bool completed = false;
    engine::Subscription s =
        core->onWaveCompleted.Subscribe([&](const std::vector<Chest*>&) { completed = true; });
    ASSERT_TRUE(RunUntil([&] { return completed; }));
    EXPECT_FLOAT_EQ(scene.clock().timeScale(), 0.25f);
    EXPECT_FALSE(core->CurrentPlayer()->playerLook->forced) << "the look comes back to aim at the pickups";
    EXPECT_EQ(State(), &core->GS_WAVE);
    game.timeManager->ResetTimeScale();
    core->NextWave();
    EXPECT_FALSE(core->CurrentPlayer()->playerLook->forced);
}

TEST_F(CoreControllerTest, ReplayingALevelReusesItsSeedAndANewLevelDrawsANewOne) {
    // Two sections and four spawn positions for one character leave something to choose, so an
    // equal section and start position say that the seed was repeated.
    AddSection("a", GameMode::KILLALL, {1}, {4});
    AddSection("b", GameMode::KILLALL, {1}, {4});
    AddTimer("t1", 1.0f);
    AddLevel({"t1"});
    AddLevel({"t1"});
    // Makes the controller avoid the section of the previous level, which the last check relies
    // on. It needs a second section to move to.
    content.core.progression.removePreviousSectionsForNextGame = true;
    Build();

    core->Warmup(0);
    const int seed = core->currentSeed;
    const std::string section = core->CurrentSection()->gameObject().name();
    const glm::vec3 start = core->CurrentPlayer()->transform().position();
    // With two sections, a single replay could match by luck; three in a row make that unlikely.
    for (int replay = 0; replay < 3; ++replay) {
        core->Warmup(0);
        EXPECT_EQ(core->currentSeed, seed);
        EXPECT_EQ(core->CurrentSection()->gameObject().name(), section);
        EXPECT_EQ(core->CurrentPlayer()->transform().position(), start);
    }
    core->Warmup(1);
    EXPECT_NE(core->currentSeed, seed);
    // The previous level's section is avoided while another one exists.
    EXPECT_NE(core->CurrentSection()->gameObject().name(), section);
}

TEST_F(CoreControllerTest, WithoutReplaySameLevelsAWarmupDrawsANewSeed) {
    content.core.progression.replaySameLevelsAfterGameOver = false;
    Build();
    core->Warmup(0);
    const int first = core->currentSeed;
    core->Warmup(0);
    EXPECT_NE(core->currentSeed, first);
}

TEST_F(CoreControllerTest, TheSameSeedReplaysTheSameGame) {
    auto runOnce = [](uint64_t seed) {
        // Each run has a world of its own that dies with the call, so the result is returned as
        // strings and not as pointers into the scene.
        CoreWorld t;
        t.AddSection("a", GameMode::KILLALL, {2}, {5, 1});
        t.AddSection("b", GameMode::KILLALL, {3}, {6});
        t.Build(seed);
        t.core->Warmup(0);
        std::vector<std::string> out{t.core->CurrentSection()->gameObject().name()};
        for (Character* c : t.core->AllCharacters()) {
            const glm::vec3 p = c->transform().position();
            // Name and x position together show both who was created and which spawn position was
            // drawn.
            out.push_back(c->gameObject().name() + "@" + std::to_string(p.x));
        }
        return out;
    };
    EXPECT_EQ(runOnce(11), runOnce(11));
}

// One way the two seconds after a death can pass. The time scale decides how long they last in
// real time, and expected is the name of the final state.
struct DeathCase {
    const char* name;
    float timeScale;
    double winAfter; // < 0: no win
    const char* expected;
};
// GoogleTest finds this by its name and uses it to print the parameter; otherwise it would print
// the raw bytes of the struct.
void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << c.name;
}

class CoreDeathTest : public CoreControllerTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(CoreDeathTest, DeathEndsTheGameTwoGameSecondsLaterUnlessItWasWonMeanwhile) {
    const DeathCase& c = GetParam();
    // A goal of 100 s cannot complete during the test, so a change of state comes from the death
    // or from Win().
    AddTimer("long", 100.0f);
    AddLevel({"long"});
    Build();
    Start();
    ASSERT_EQ(State(), &core->GS_WAVE);
    scene.clock().SetTimeScale(c.timeScale);
    core->CurrentPlayer()->Kill();
    // The delay counts game time: 2 s at scale 1, but 2 / 0.5 = 4 s of real time in bullet time.
    const double gameOverReal = 2.0 / c.timeScale;
    if (c.winAfter >= 0) {
        Step(c.winAfter);
        core->Win();
    }
    // Stops at 90% of the delay, less the time already stepped: 1.8 s at scale 1, 3.6 s in bullet
    // time, and 1.8 - 1.0 = 0.8 s after the win.
    Step(gameOverReal * 0.9 - std::max(0.0, c.winAfter));
    if (c.winAfter < 0) {
        EXPECT_EQ(State(), &core->GS_WAVE) << "game over came early";
    }
    // Goes on to 110% of the delay, so the game over must fall between the two checks.
    Step(gameOverReal * 0.2);
    EXPECT_EQ(StateName(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreDeathTest,
                         ::testing::Values(DeathCase{"Normal", 1.0f, -1, "GS_GAME_OVER"},
                                           DeathCase{"BulletTime", 0.5f, -1, "GS_GAME_OVER"},
                                           DeathCase{"WonWithin2s", 1.0f, 1.0, "GS_WON"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreControllerTest, ADeathOfThePreviousGameDoesNotEndTheNextOne) {
    AddTimer("long", 100.0f);
    AddLevel({"long"});
    Build();
    Start();
    core->CurrentPlayer()->Kill();
    Step(1.0);
    Start(); // warm up again and play within the 2 s
    // The first death's delay would run out 1 s into this step, so a timer that outlived the
    // warm-up would end the new game.
    Step(2.0);
    EXPECT_EQ(State(), &core->GS_WAVE);
}

TEST_F(CoreControllerTest, ReviveWorksOnceUntilTheNextWarmup) {
    AddTimer("long", 100.0f);
    AddLevel({"long"});
    Build();
    Record();
    Start();
    // Ends the game directly, without a dead player, so there is no delay to step through.
    core->GameOver();
    ASSERT_EQ(State(), &core->GS_GAME_OVER);
    EXPECT_TRUE(core->CanRevive());
    core->Revive();
    EXPECT_TRUE(core->ReviveDone);
    EXPECT_FALSE(core->CanRevive());
    // Back in the game: the KILLALL section restarts its first wave.
    EXPECT_EQ(State(), &core->GS_WAVE);
    EXPECT_EQ(core->waveIdx, 0);

    core->GameOver();
    core->Revive();
    // The second Revive() of the same game logs an error and leaves the state as it was.
    EXPECT_EQ(State(), &core->GS_GAME_OVER);
    EXPECT_EQ(log.Count(LogLevel::Error, "Revive"), 1);
    EXPECT_THAT(events,
                ElementsAre("player", "warmup", "started", "wave0", "over", "wave0", "revive", "over"));

    // A warm-up gives the one revive back, and it does so before Go().
    core->Warmup(0);
    EXPECT_TRUE(core->CanRevive());
}

TEST_F(CoreControllerTest, ARevivedGameIsNotEndedByTheDeathBeforeItButASecondDeathEndsIt) {
    AddTimer("long", 100.0f);
    AddLevel({"long"});
    Build();
    Start();
    // The player dies; the game is ended at once (a failed goal, the debug LOSE) and revived
    // while the death's own game over is still on its way.
    core->CurrentPlayer()->Kill();
    Step(0.5);
    core->GameOver();
    core->Revive();
    ASSERT_EQ(State(), &core->GS_WAVE);
    EXPECT_TRUE(core->CurrentPlayer()->damageable()->Alive()) << "back with his health";
    Step(3.0);
    EXPECT_EQ(State(), &core->GS_WAVE) << "the death before the revive ended the revived game";

    core->CurrentPlayer()->Kill();
    Step(2.5);
    EXPECT_EQ(State(), &core->GS_GAME_OVER);
    EXPECT_FALSE(core->CanRevive());
}

TEST_F(CoreControllerTest, SurvivorAndNoneSectionsWaitInStartedUntilAWaveIsAsked) {
    for (GameMode mode : {GameMode::SURVIVOR, GameMode::NONE}) {
        CoreWorld t;
        t.AddSection("s", mode, {1}, {1});
        t.Build();
        t.Record();
        t.Start();
        // Long enough for a wave to start by itself, if one were going to.
        t.Step(5.0);
        EXPECT_EQ(t.State(), &t.core->GS_STARTED);
        EXPECT_THAT(t.events, ElementsAre("player", "warmup", "started"));
        t.core->Wave();
        EXPECT_EQ(t.State(), &t.core->GS_WAVE);
    }
}

// teamsSize is the number of characters wanted in each team and positions the number of spawn
// positions for it. aiNames and teamSizes are what the warm-up should make of them.
struct TeamsCase {
    const char* name;
    std::vector<int> teamsSize;
    std::vector<int> positions;
    std::vector<std::string> aiNames;
    std::vector<size_t> teamSizes;
};
void PrintTo(const TeamsCase& c, std::ostream* os) {
    *os << c.name;
}

class CoreTeamsTest : public CoreControllerTest, public ::testing::WithParamInterface<TeamsCase> {};

TEST_P(CoreTeamsTest, TeamsAreCreatedFromTheSectionWithThePlayerInTeamZerosFirstSlot) {
    const TeamsCase& c = GetParam();
    AddSection("s", GameMode::KILLALL, c.teamsSize, c.positions);
    Build();
    core->Warmup(0);
    std::vector<std::string> names;
    for (AI* ai : core->AIs()) {
        names.push_back(ai->gameObject().name());
    }
    EXPECT_EQ(names, c.aiNames);
    ASSERT_EQ(core->Teams().size(), c.teamSizes.size());
    for (size_t t = 0; t < c.teamSizes.size(); ++t) {
        EXPECT_EQ(core->Teams()[t].Index(), static_cast<int>(t));
        ASSERT_EQ(core->Teams()[t].Characters().size(), c.teamSizes[t]) << "team " << t;
        for (const auto& h : core->Teams()[t].Characters()) {
            EXPECT_EQ(h->TeamIdx(), static_cast<int>(t));
        }
    }
    Player* player = core->CurrentPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(core->Teams()[0].Characters().front().Get(), player->character);
    EXPECT_EQ(core->AllCharacters().size(), 1 + c.aiNames.size());
    EXPECT_EQ(log.Count(LogLevel::Debug, "AI "), static_cast<int>(c.aiNames.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoreTeamsTest,
    ::testing::Values(TeamsCase{"PlayerAlone", {1}, {1}, {}, {1}},
                      TeamsCase{"Three", {3}, {3}, {"AI_0_1", "AI_0_2"}, {3}},
                      TeamsCase{"TwoTeams", {2, 2}, {3, 2}, {"AI_0_1", "AI_1_0", "AI_1_1"}, {2, 2}},
                      TeamsCase{"EnemyTeamWithoutMembers", {1}, {1, 1}, {}, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreControllerTest, ASectionWithTooFewOrGappedSpawnPositionsStopsTheWarmup) {
    struct Case {
        std::vector<int> teamsSize;
        std::vector<int> teams; // team of each position
    };
    // In order: three characters for two positions, a second team without a position, positions
    // that skip team 1, and no positions at all.
    for (const Case& c : {Case{{3}, {0, 0}}, Case{{1, 1}, {0, 0}}, Case{{1}, {0, 2}}, Case{{1}, {}}}) {
        CoreWorld t;
        SectionDef& s = t.AddSection("s", GameMode::KILLALL, c.teamsSize, {});
        for (int team : c.teams) {
            s.spawnPositions.push_back(SpawnPosDef{team, {}, {}, {}});
        }
        t.AddTimer("t1", 1.0f);
        t.AddLevel({"t1"});
        engine::data::LoadErrors errors;
        ValidateSection(s, "s.json", errors);
        EXPECT_FALSE(errors.empty()) << "the loader accepts it";
        // The world is put together here by hand instead of by t.Build(), so the controller meets
        // a section that validation has just refused.
        t.game = BuildGameScene(t.scene, t.content.core, 1);
        t.core = t.game.core;
        ResolveContent(t.content, "test", errors);
        t.core->Warmup(0);
        EXPECT_EQ(t.log.Count(LogLevel::Error, "Warm-up stopped"), 1);
        // The check has to come before anything is created: neither the player nor an AI may be
        // left from a stopped warm-up.
        EXPECT_EQ(t.core->CurrentPlayer(), nullptr);
        EXPECT_TRUE(t.core->AIs().empty());
    }
}

TEST_F(CoreControllerTest, CallsInTheWrongStateLogTheirErrorAndDoNothing) {
    AddTimer("long", 100.0f);
    AddLevel({"long"});
    Build();
    core->Go();
    EXPECT_EQ(log.Count(LogLevel::Error, "state is not in warmup and should not be able to Go()."), 1);
    core->Wave();
    EXPECT_EQ(log.Count(LogLevel::Error, "state is not in Started or Wave and should not be able to start."),
              1);
    // No state is entered before the first warm-up, and the two refused calls must not change
    // that.
    EXPECT_EQ(State(), nullptr);
    core->Warmup(0);
    core->GameOver(); // silently ignored outside a running game
    EXPECT_EQ(State(), &core->GS_WARMUP);
    core->Go();
    core->Win();
    // Winning is final: a second Win() and a GameOver() after it leave the state at GS_WON.
    core->Win();
    core->GameOver();
    EXPECT_EQ(State(), &core->GS_WON);
    core->Go();
    // The searched text also matches the message of the first Go() above, which makes two.
    EXPECT_EQ(log.Count(LogLevel::Error, "should not be able to Go()"), 2);
    core->NextWave(); // past the last wave
    EXPECT_EQ(State(), &core->GS_WON);
}

TEST_F(CoreControllerTest, AWaveIndexPastTheLevelIsReportedNotRead) {
    AddTimer("t1", 1.0f);
    AddLevel({"t1"});
    // A SURVIVOR section waits in the started state, so no wave has begun when the index is
    // changed below.
    AddSection("s", GameMode::SURVIVOR, {1}, {1});
    Build();
    Start();
    // The level has one wave, so 0 is the last valid index and 4 is well past the end.
    core->waveIdx = 4;
    core->Wave();
    EXPECT_EQ(log.Count(LogLevel::Error, "Wave 4 does not exist"), 1);
}

TEST_F(CoreControllerTest, ZombieWiringFollowsWhatTheSectionCarries) {
    struct Case {
        bool registry, spawner;
        int errors;
    };
    // A missing spawner is reported only when there is a controller to feed. A spawner without a
    // controller is not reported, and the core does not expose it either.
    for (const Case& c :
         {Case{true, true, 0}, Case{true, false, 1}, Case{false, true, 0}, Case{false, false, 0}}) {
        CoreWorld t;
        SectionDef& s = t.AddSection("s", GameMode::SURVIVOR, {1}, {1});
        s.hasZombiesController = c.registry;
        s.hasSpawner = c.spawner;
        // Writes the level out field by field. Its single wave names no goal of its own; the
        // progression's goal list has the timer.
        t.content.core.progression.levels.push_back({});
        t.content.core.progression.levels.back().zombiesHpMult = 1.5f;
        t.content.core.progression.levels.back().sectionCount = 1;
        t.content.core.progression.levels.back().waves.resize(1);
        t.AddTimer("t1", 1.0f);
        t.content.core.progression.goals = {"t1"};
        t.Build();
        t.core->Warmup(0);
        EXPECT_EQ(t.log.Count(LogLevel::Error, "Wave Mode: No ZombiesSpawner or Controller found."),
                  c.errors);
        EXPECT_EQ(t.core->zombiesController() != nullptr, c.registry);
        EXPECT_EQ(t.core->zombiesSpawner() != nullptr, c.registry && c.spawner);
        if (ZombiesController* zc = t.core->zombiesController()) {
            EXPECT_FLOAT_EQ(zc->zombiesHpMult, 1.5f);
            engine::GameObject* z = t.scene.CreateObject("Walker_0");
            // Adding and then removing a zombie is what the player is credited for: one pair gives
            // one enemy kill.
            zc->AddZombie(z);
            zc->RemoveZombie(z);
            EXPECT_EQ(t.core->CurrentPlayer()->EnemyKills(), 1);
        }
    }
}

TEST_F(CoreControllerTest, AWaveHandsItsSettingsToTheSpawner) {
    AddTimer("t1", 1.0f);
    LevelDef& level = AddLevel({"t1", "t1"});
    // Wave 0 sets just its count and takes the flow and configuration from the defaults, while
    // wave 1 forces both.
    level.waves[0].zombieCount = 6;
    level.waves[1].forcedFlowType = ZombieSpawnFlowType::FixedCount;
    // The optional has to hold a value before a field can be set through the arrow on the next
    // line.
    level.waves[1].forcedSpawnConfig = ZombieSpawnConfig{};
    level.waves[1].forcedSpawnConfig->maxAliveZombies = 3;
    // Differs from the 3 forced in wave 1, so the checks can tell which configuration reached the
    // spawner.
    content.core.progression.defaultSpawnConfig.maxAliveZombies = 9;
    Build();
    Start();
    ZombiesSpawner* zs = core->zombiesSpawner();
    ASSERT_NE(zs, nullptr);
    EXPECT_TRUE(zs->enabled());
    EXPECT_EQ(zs->flow(), ZombieSpawnFlowType::Continuous);
    EXPECT_EQ(zs->settings().maxAliveZombies, 9);
    EXPECT_EQ(zs->zombieCount(), 6);
    game.timeManager->ResetTimeScale();
    // Wave 0's goal has not completed; NextWave() moves on all the same and replaces the spawner's
    // settings.
    core->NextWave();
    EXPECT_EQ(zs->flow(), ZombieSpawnFlowType::FixedCount);
    EXPECT_EQ(zs->settings().maxAliveZombies, 3);
}

TEST_F(CoreControllerTest, AFailedGoalEndsTheGame) {
    Build();
    Start();
    ASSERT_EQ(State(), &core->GS_WAVE);
    auto* goal = static_cast<GoalBase*>(content.FindGoal("t1"));
    goal->Fail("test");
    EXPECT_EQ(State(), &core->GS_GAME_OVER);
    EXPECT_EQ(log.Count(LogLevel::Debug, "GAME OVER"), 1);
}

TEST_F(CoreControllerTest, InputsGoToThePlayerOnlyWhilePlaying) {
    // A SURVIVOR section stays in the started state after Go(), which lets that state be checked
    // apart from the wave.
    AddSection("s", GameMode::SURVIVOR, {1}, {1});
    Build();
    EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);
    core->Warmup(0);
    EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);
    core->Go();
    EXPECT_EQ(core->GetCurrentInputsListener(), core->CurrentPlayer());
    core->Wave();
    EXPECT_EQ(core->GetCurrentInputsListener(), core->CurrentPlayer());
    core->GameOver();
    EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);
}

TEST_F(CoreControllerTest, EndingASectionWithoutANextOneWinsTheGame) {
    AddSection("s", GameMode::SURVIVOR, {1}, {1});
    Build();
    Start();
    int completed = 0, changed = 0;
    engine::Subscription a = core->onSectionCompleted.Subscribe([&] { ++completed; });
    engine::Subscription b = core->onSectionChanged.Subscribe([&] { ++changed; });
    core->EndSection();
    EXPECT_EQ(State(), &core->GS_SECTION_ENDING);
    // The ending lasts for a moment before the win: still on at 0.4 s and over by 0.6 s.
    Step(0.4);
    EXPECT_EQ(State(), &core->GS_SECTION_ENDING);
    Step(0.2);
    EXPECT_EQ(State(), &core->GS_WON);
    EXPECT_EQ(completed, 1);
    // The change is notified once even though no further section follows.
    EXPECT_EQ(changed, 1);
}

TEST_F(CoreControllerTest, CurrenciesAreCreditedWithThePlayersTransform) {
    Build();
    Start();
    std::vector<std::pair<int, engine::Transform*>> credits;
    engine::Subscription s = core->currenciesController.onWinCurrencies.Subscribe(
        [&](int amount, engine::Transform* from) { credits.emplace_back(amount, from); });
    core->WinCurrencies();
    core->WinCurrenciesRaw(25);
    // The total is the sum of both credits, 0 + 25.
    EXPECT_EQ(core->currenciesController.CurrenciesWon, 25);
    // A credit of 0 is notified as well, so handlers must accept that amount.
    ASSERT_EQ(credits.size(), 2u);
    EXPECT_EQ(credits[0].first, 0); // nothing raises the score during a game
    EXPECT_EQ(credits[1].second, &core->CurrentPlayer()->transform());
    core->Warmup(0);
    EXPECT_EQ(core->currenciesController.CurrenciesWon, 0);
}

TEST_F(CoreControllerTest, ThePlayerSkinIsAppliedAtCreationAndReappliedWhenChanged) {
    // Two characters in one team, the player and an AI, so it shows that the chosen skin goes to
    // the player alone.
    AddSection("s", GameMode::SURVIVOR, {2}, {2});
    Build();
    PlayerSkinDef soldier{"Soldier", "", {"Soldier_Blue", "Soldier_Red"}};
    PlayerSkinDef nurse{"Nurse", "", {"Nurse_Blue"}};
    // The names are the bare template names here, without the copy number that skins from the
    // pools have in CharactersTest.
    auto skinOf = [&](Character* c) {
        std::vector<std::string> names;
        for (engine::GameObject* g : c->skinContainer->children()) {
            if (!g->destroyed()) {
                names.push_back(g->name());
            }
        }
        return names;
    };
    core->SetPlayerSkin(&soldier); // no player yet: kept for the next one
    core->Warmup(0);
    Character* player = core->CurrentPlayer()->character;
    EXPECT_EQ(skinOf(player), std::vector<std::string>{"Soldier_Blue"});
    EXPECT_TRUE(skinOf(core->AIs().front()->character).empty()) << "AIs get no forced skin";

    core->SetPlayerSkin(&nurse);
    // With a player present the skin changes at once, without a new warm-up.
    EXPECT_EQ(skinOf(player), std::vector<std::string>{"Nurse_Blue"});
    EXPECT_EQ(player->CurrentSkin()->SkinDef(), &nurse);

    // The second warm-up replaces the player, so the choice has to be kept by the core and not by
    // the character.
    core->Warmup(0);
    EXPECT_EQ(skinOf(core->CurrentPlayer()->character), std::vector<std::string>{"Nurse_Blue"});
}

TEST_F(CoreControllerTest, PrewarmupEmptiesTheGame) {
    Build();
    Start();
    core->Prewarmup();
    // Gives destroyed objects a frame to leave the scene before the container is expected to be
    // empty.
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(State(), &core->GS_PREWARMUP);
    EXPECT_EQ(core->CurrentPlayer(), nullptr);
    EXPECT_TRUE(core->AllCharacters().empty());
    EXPECT_TRUE(game.dynamicCont->children().empty());
    EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);
}

} // namespace
} // namespace horde::test

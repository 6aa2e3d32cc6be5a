#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreDef.h"
#include "game/core/goals/GoalBase.h"
#include "game/core/goals/GoalManager.h"
#include "game/core/goals/GoalUIRouter.h"
#include "game/core/goals/ReachPointObjective.h"
#include "game/core/goals/UIGoalWidgets.h"
#include "game/zombies/ZombiesController.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

// A goal manager with a registry, a router and a zombie registry, but no core: goals see no
// wave unless the test hands one in the context.
class GoalsTest : public ::testing::Test {
protected:
    // The order matters: the router has its registry and the manager its router before Initialize,
    // so the first StartGoal can already find widget templates.
    GoalsTest() {
        root = scene.CreateObject("Root");
        router = scene.CreateObject("Canvas", root)->AddComponent<GoalUIRouter>();
        router->registry = &registry;
        manager = scene.CreateObject("Goals", root)->AddComponent<GoalManager>();
        manager->uiRouter = router->handle<GoalUIRouter>();
        zombies = scene.CreateObject("Zombies", root)->AddComponent<ZombiesController>();
        player = scene.CreateObject("Player", root);
        manager->Initialize(nullptr, player, zombies);
        completions = manager->onGoalCompleted.Subscribe([this] { ++completed; });
        failures = manager->onGoalFailed.Subscribe([this] { ++failed; });
    }
    // A kill is an add followed at once by a remove, so each round counts as one and no zombie
    // stays registered between calls.
    void KillZombies(int n) {
        for (int i = 0; i < n; ++i) {
            engine::GameObject* z = scene.CreateObject("Walker");
            zombies->AddZombie(z);
            zombies->RemoveZombie(z);
        }
    }
    // Stands in for what the manager would pass to a goal, for a test that calls Begin itself. The
    // wave is held by pointer, so the caller keeps it alive.
    GoalContext Context(const WaveDef* wave) {
        GoalContext ctx;
        ctx.Player = player->handle();
        ctx.EnemyMgr = zombies->handle<ZombiesController>();
        ctx.Wave = wave;
        ctx.UiRouter = router->handle<GoalUIRouter>();
        return ctx;
    }

    engine::LogCapture log;
    // Declared before the scene and so destroyed after it, which keeps the router's pointer to it
    // valid.
    GoalHUDRegistry registry{{{"UIGoalKillCount", "KillWidget"}, {"UIGoalTimer", "TimerWidget"}}};
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    GoalUIRouter* router = nullptr;
    GoalManager* manager = nullptr;
    ZombiesController* zombies = nullptr;
    engine::GameObject* player = nullptr;
    // Declared after the scene, so both subscriptions are released before the manager they listen
    // to is destroyed.
    engine::Subscription completions, failures;
    int completed = 0;
    int failed = 0;
};

TEST_F(GoalsTest, KillCountCompletesOnItsTargetAndShowsProgress) {
    GoalKillCount goal;
    KillZombies(3); // before the goal: not counted
    manager->StartGoal(&goal);
    auto* w = router->Get<UIGoalKillCount>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->zombieCount, "0/15");
    EXPECT_FLOAT_EQ(w->gauge.value, 0.0f);
    KillZombies(14);
    EXPECT_EQ(w->zombieCount, "14/15");
    EXPECT_EQ(completed, 0);
    KillZombies(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "OnGoalComplete"), 1);
    EXPECT_FALSE(w->gameObject().activeSelf()) << "widgets hide when the goal ends";
    KillZombies(5);
    EXPECT_EQ(goal.CountKilled(), 15) << "a finished goal stops counting";
    EXPECT_EQ(manager->Current(), nullptr);
}

TEST_F(GoalsTest, WaveEndCountsTheWavesZombiesFromItsBegin) {
    WaveDef wave;
    wave.zombieCount = 12;
    GoalWaveEnd goal;
    int done = 0;
    engine::Subscription s = goal.Completed().Subscribe([&](IGoal*) { ++done; });
    KillZombies(4);
    // Begin is called without the manager, so the fixture's counters play no part. The 4 earlier
    // kills are ignored, 11 leave the goal one short of 12, the next completes it and 3 more must
    // not complete it again.
    goal.Begin(Context(&wave));
    KillZombies(11);
    EXPECT_EQ(done, 0);
    KillZombies(1);
    EXPECT_EQ(done, 1);
    KillZombies(3);
    EXPECT_EQ(done, 1);
}

TEST_F(GoalsTest, TimerRunsOnGameTimeSoBulletTimeStretchesIt) {
    for (float scale : {1.0f, 0.5f}) {
        GoalTimer goal;
        goal.duration = 120.0f;
        // The manager and its subscription live through both rounds, so the counter is set back by
        // hand.
        completed = 0;
        scene.clock().SetTimeScale(scale);
        manager->StartGoal(&goal);
        auto* w = router->Get<UIGoalTimer>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->title, "Survivre 120 s");
        const double realSeconds = 120.0 / scale;
        // At scale 0.5 the 120 game seconds last 240 real ones, so 2400 frames of 0.1 s; at scale
        // 1 it is 1200.
        const int frames = static_cast<int>(realSeconds * 10);
        // Stops one real second early, with about 1 game second left at scale 1 and 0.5 at scale
        // 0.5.
        for (int i = 0; i < frames - 10; ++i) {
            scene.Frame(0.1);
        }
        EXPECT_EQ(completed, 0) << "scale " << scale;
        EXPECT_EQ(w->title, std::to_string(static_cast<int>(std::lround(goal.Remaining()))) + " s");
        // Runs about one real second past the end, so that rounding in the summed frame times
        // cannot leave the goal just short.
        for (int i = 0; i < 20; ++i) {
            scene.Frame(0.1);
        }
        EXPECT_EQ(completed, 1) << "scale " << scale;
    }
}

TEST_F(GoalsTest, AReplacedGoalIsAbortedAndItsEndReachesNobody) {
    GoalKillCount first;
    first.countTarget = 2;
    GoalKillCount second;
    second.countTarget = 2;
    manager->StartGoal(&first);
    KillZombies(1);
    manager->StartGoal(&second);
    EXPECT_EQ(router->Get<UIGoalKillCount>()->zombieCount, "0/2");
    // Both goals have a target of 2. These kills finish the second, while the first must stay at
    // the 1 it had when it was replaced.
    KillZombies(2);
    EXPECT_EQ(first.CountKilled(), 1) << "the replaced goal was not unsubscribed";
    first.Complete(); // a late event of the old goal
    // The single completion is the second goal's; the late call above adds none.
    EXPECT_EQ(completed, 1);
}

TEST_F(GoalsTest, OneGoalAssetServesConsecutiveWavesFromZero) {
    GoalKillCount goal;
    goal.countTarget = 3;
    for (int wave = 0; wave < 2; ++wave) {
        manager->StartGoal(&goal);
        // Zero must already hold here, before any kill, or the 3 kills of the previous round would
        // carry over.
        EXPECT_EQ(goal.CountKilled(), 0);
        KillZombies(3);
        EXPECT_EQ(completed, wave + 1);
    }
}

TEST_F(GoalsTest, AFailureIsReportedWithoutItsReason) {
    GoalTimer goal;
    manager->StartGoal(&goal);
    // The fixture's failure handler takes no argument, so this text never gets to it.
    goal.Fail("out of time");
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(manager->Current(), nullptr);
}

TEST_F(GoalsTest, ReachPointCompletesWithinItsRadius) {
    auto* goal = scene.CreateObject("Objective", root)->AddComponent<ReachPointObjective>();
    engine::GameObject* target = scene.CreateObject("Target", root);
    target->transform().SetPosition({10.0f, 0.0f, 0.0f});
    goal->targetPoint = target->handle();
    manager->StartGoal(goal);
    // This is 2.0 from the target, still outside; 8.6 is 1.4 away and inside, so the radius lies
    // between the two. A frame has to run after each move before the result is read.
    player->transform().SetPosition({8.0f, 0.0f, 0.0f});
    scene.Frame(0.1);
    EXPECT_EQ(completed, 0);
    player->transform().SetPosition({8.6f, 0.0f, 0.0f});
    scene.Frame(0.1);
    EXPECT_EQ(completed, 1);
}

TEST_F(GoalsTest, ADestroyedSceneGoalIsDropped) {
    auto* goal = scene.CreateObject("Objective", root)->AddComponent<ReachPointObjective>();
    manager->StartGoal(goal);
    // The goal goes with its object, so the local pointer must not be used after this; only the
    // manager is asked.
    scene.Destroy(&goal->gameObject());
    scene.Frame(0.1);
    scene.Frame(0.1);
    EXPECT_EQ(manager->Current(), nullptr);
}

TEST_F(GoalsTest, AWidgetWithoutTemplateIsReportedAndTheGoalStillRuns) {
    // Clearing it here works after the wiring because the router points to this same registry.
    registry.entries.clear();
    GoalKillCount goal;
    goal.countTarget = 1;
    manager->StartGoal(&goal);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no template registered for UIGoalKillCount"), 1);
    KillZombies(1);
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace horde::test

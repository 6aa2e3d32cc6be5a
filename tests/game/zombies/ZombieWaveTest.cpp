// The default content's level with zombies: waves spawn them at the section's zones, they walk
// at the player, and a kill goal completes when the zombies die through their health.
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/core/TimeManager.h"
#include "game/health/Damageable.h"
#include "game/level/Chest.h"
#include "game/player/Player.h"
#include "game/toolkit/random/SharedRandom.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombiesController.h"
#include "game/zombies/spawning/ZombiesSpawner.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

// Loads the real content and adapts level 0 in the constructor, but builds the scene only in
// Start. A test that needs other wave settings must change the content between the two.
class ZombieWaveTest : public ::testing::Test {
protected:
    ZombieWaveTest() {
        engine::data::LoadErrors errors;
        content = LoadGameContent(HORDE_CONTENT_DIR, errors);
        for (const auto& e : errors) {
            ADD_FAILURE() << e.ToString();
        }
        // The level is drawn from the shared random source, so seeding it here makes each test get
        // the same one.
        VARN::Toolkit::SharedRandom::Seed(3);
        // Level 0 is the scripted tutorial: these tests play a plain drawn level in its place.
        LevelDef& plain = content->core.progression.levels[0];
        plain.forcedSections.clear();
        plain.forcedSectionDefs.clear();
        plain.sectionCount = 3;
        plain.zombiesHpMult = 1.0f;
        // Level 0 gets its own copy of level 1's waves, so changes made to them here and in the
        // tests leave level 1 as loaded. The content needs at least two levels, and the second
        // needs a wave.
        plain.waves = content->core.progression.levels[1].waves;
        // The default settings, reaching every zone of the arena: no burst attempt can miss, so
        // the counts below do not depend on how far the authored zones lie from the start.
        ZombieSpawnConfig reach = content->core.progression.defaultSpawnConfig;
        reach.maxDistanceFromPlayer = kReach;
        reach.maxDistanceFromArenaCenter = kReach;
        content->core.progression.levels[0].waves[0].forcedSpawnConfig = reach;
    }
    static constexpr float kReach = 80.0f;
    void Start() {
        game = BuildGameScene(scene, content->core, 3, &content->zombies);
        // Subscribed before Warmup and Go, so that no completion can be missed.
        waveDone = game.core->onWaveCompleted.Subscribe([this](const std::vector<Chest*>&) { ++completed; });
        game.core->Warmup(0);
        game.core->Go();
    }
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0); i < n; ++i) {
            scene.Frame(1.0 / 60.0);
        }
    }
    // Horizontal distance only, measured to where the player stands at the time of the call. The
    // list must not be empty, since the sum is divided by its size, and its handles must still be
    // alive.
    float MeanDistanceToPlayer(const std::vector<engine::Handle<engine::GameObject>>& zombies) const {
        const glm::vec3 p = game.core->CurrentPlayer()->transform().position();
        float sum = 0.0f;
        for (const auto& h : zombies) {
            sum +=
                glm::length(glm::vec2(h->transform().position().x - p.x, h->transform().position().z - p.z));
        }
        return sum / static_cast<float>(zombies.size());
    }

    // Declared before the scene, so it is destroyed after it. The game scene is built from this
    // content and must not outlive it.
    std::unique_ptr<GameContent> content;
    engine::Scene scene;
    GameScene game;
    engine::Subscription waveDone;
    int completed = 0;
};

TEST_F(ZombieWaveTest, WavesSpawnZombiesInTheZonesThatWalkAtThePlayer) {
    Start();
    ZombiesController* zc = game.core->zombiesController();
    ASSERT_NE(zc, nullptr);
    ASSERT_NE(game.core->zombiesSpawner(), nullptr);
    // No frame has run since Go, so the burst has to be there as soon as the wave starts.
    EXPECT_EQ(zc->ActiveCount(), 5) << "the default config's burst";
    for (const auto& h : zc->ActiveZombies()) {
        const glm::vec3 p = h->transform().position();
        EXPECT_NEAR(p.y, 0.0f, 0.05f) << "standing on the ground";
        const float d = glm::length(glm::vec2(p.x, p.z));
        EXPECT_GE(d, 5.0f - 0.6f);
        EXPECT_LE(d, kReach + 0.6f);
    }
    // A copy of the list, so that the same five zombies are measured before and after. Timed
    // spawns join the live list during the 2 s, and newcomers at the zones would distort the mean.
    const auto burst = zc->ActiveZombies();
    const float before = MeanDistanceToPlayer(burst);
    Run(2.0);
    EXPECT_LT(MeanDistanceToPlayer(burst), before - 1.5f);
    EXPECT_GT(zc->ActiveCount(), 5) << "timed spawns follow the burst";
}

TEST_F(ZombieWaveTest, AKillGoalCompletesWhenItsZombiesDie) {
    auto kill = std::make_unique<GoalKillCount>();
    kill->name = "kill10";
    kill->countTarget = 10;
    WaveDef& first = content->core.progression.levels[0].waves[0];
    // The wave keeps a plain pointer while ownership moves into the content's goals below. Moving
    // the unique_ptr does not move the goal, so the pointer stays valid.
    first.forcedGoalAsset = kill.get();
    first.forcedFlowType = ZombieSpawnFlowType::FixedCount;
    first.zombieCount = 5; // a burst of 5, then 5 more: the 10 the goal wants
    content->goals["kill10"] = std::move(kill);
    engine::LogCapture quiet;
    Start();
    ZombiesController* zc = game.core->zombiesController();
    EXPECT_EQ(zc->ActiveCount(), 5);
    Run(6.0);
    ASSERT_EQ(zc->ActiveCount(), 10);
    EXPECT_EQ(completed, 0);
    // Copied because each death takes a zombie off the active list; walking the live list by index
    // would skip entries.
    const auto listed = zc->ActiveZombies();
    engine::GameObject* player = &game.core->CurrentPlayer()->gameObject();
    for (size_t i = 0; i < listed.size(); ++i) {
        Zombie* z = listed[i]->GetComponent<Zombie>();
        // Damage equal to the current health kills in one blow whatever the health is. Naming the
        // player as the source credits the kill, which the count of 10 below relies on.
        z->damageable->TakeDamages(z->damageable->CurrentHp(), {player->handle()});
    }
    EXPECT_EQ(zc->ActiveCount(), 0);
    EXPECT_EQ(game.core->CurrentPlayer()->EnemyKills(), 10);
    EXPECT_FALSE(game.core->zombiesSpawner()->enabled()) << "the goal's completion stops the spawner";
    Run(3.0);
    // Exactly one completion, although ten deaths were reported and the scene ran on for 3 s.
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace horde

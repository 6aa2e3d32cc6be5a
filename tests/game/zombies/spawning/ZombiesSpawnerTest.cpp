// The spawner in a scene: flow choice, zone filters, counts over frames, teleports, bad
// settings and the tutorial's fixed points.
#include "../ZombieTestScene.h"
#include "engine/log/Log.h"
#include "game/zombies/spawning/FixedCountSpawnFlow.h"
#include "game/zombies/spawning/ZombieTutoSpawnPos.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

class ZombiesSpawnerTest : public ::testing::Test {
protected:
    // Every test of this fixture starts with this zone. Its half sizes of 4 cover x from -4 to 4
    // and z from 8 to 16, the range the position checks below use.
    ZombiesSpawnerTest() { t.AddZone({0, 0, 12}, {4, 1, 4}); }
    testing::ZombieTestScene t;
};

TEST_F(ZombiesSpawnerTest, FixedCountGivesBurstPlusCount) {
    t.config.initialSpawn = 20;
    t.config.cooldown = 0.5f;
    t.config.maxAliveZombies = 100;
    ASSERT_TRUE(t.Setup(ZombieSpawnFlowType::FixedCount, 5));
    // The burst happens inside Setup, before any frame has run.
    EXPECT_EQ(t.registry->ActiveCount(), 5) << "burst of min(5, 20)";
    t.Frames(60 * 10);
    // Five from the burst plus five timed ones. The timed spawns are 0.5 s apart and need little
    // more than 2 s, so the remaining frames show that the flow has stopped.
    EXPECT_EQ(t.registry->ActiveCount(), 10);
    // The cast proves which flow type was built, and the assert guards the read of its tally
    // below.
    auto* flow = dynamic_cast<FixedCountSpawnFlow*>(t.spawner->spawnFlow());
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->spawnedCount(), 5);
    for (const auto& h : t.registry->ActiveZombies()) {
        const glm::vec3 p = h->transform().position();
        EXPECT_TRUE(std::abs(p.x) <= 4 && std::abs(p.z - 12) <= 4) << p.x << "," << p.z;
    }
}

TEST_F(ZombiesSpawnerTest, ContinuousKeepsTheAliveCap) {
    t.config.initialSpawn = 0;
    t.config.cooldown = 1.0f;
    t.config.maxAliveZombies = 3;
    ASSERT_TRUE(t.Setup(ZombieSpawnFlowType::Continuous, 0));
    t.Frames(1);
    EXPECT_EQ(t.registry->ActiveCount(), 1) << "first spawn on the first frame";
    t.Frames(60 * 10);
    EXPECT_EQ(t.registry->ActiveCount(), 3);
    // Frees one slot under the cap of 3. The 70 frames that follow cover one cooldown of 60 frames
    // with a few to spare.
    t.registry->ZombieAt(0)->Kill();
    t.Frames(70);
    EXPECT_EQ(t.registry->ActiveCount(), 3);
    // Counts zombies created, not alive: three to fill the cap and one replacement. The death does
    // not lower it.
    EXPECT_EQ(t.registry->zCount, 4);
}

// Scenes of their own: one set of zombie templates at a time.
TEST(ZombiesSpawnerSeedTest, SameSeedSameSpawns) {
    // Builds a whole scene per call and lets it go on return, so two scenes never coexist. The
    // results are strings because the zombies are gone by the time they are compared.
    auto positions = [](uint64_t seed) {
        testing::ZombieTestScene s;
        // The generator has to be replaced before Setup, since the burst draws from it there.
        s.rng = VARN::Toolkit::Random(seed);
        s.AddZone({0, 0, 12}, {4, 1, 4});
        s.AddZone({12, 0, 0}, {4, 1, 4});
        s.config.initialSpawn = 6;
        // With the count and initialSpawn both 6, the burst creates all six zombies, so no frame
        // needs to run.
        s.Setup(ZombieSpawnFlowType::FixedCount, 6, {{"Walker", 1}, {"Runner", 2}});
        std::vector<std::string> out;
        for (const auto& h : s.registry->ActiveZombies()) {
            const glm::vec3 p = h->transform().position();
            out.push_back(h->name() + std::to_string(p.x) + std::to_string(p.z));
        }
        return out;
    };
    EXPECT_EQ(positions(5), positions(5));
    EXPECT_NE(positions(5), positions(6));
}

TEST_F(ZombiesSpawnerTest, UnknownFlowTypeKeepsThePreviousFlow) {
    ASSERT_TRUE(t.Setup(ZombieSpawnFlowType::FixedCount, 3));
    IZombieSpawnFlow* before = t.spawner->spawnFlow();
    engine::LogCapture log;
    // Both None and a value outside the enum are refused. The pointer check below shows that the
    // running flow is kept and not rebuilt.
    EXPECT_FALSE(t.Setup(ZombieSpawnFlowType::None, 3));
    EXPECT_FALSE(t.Setup(static_cast<ZombieSpawnFlowType>(9), 3));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unknown spawn flow type"), 2);
    EXPECT_EQ(t.spawner->spawnFlow(), before);
}

TEST_F(ZombiesSpawnerTest, ZoneFilters) {
    ZombieSpawnZone* boss = t.AddZone({20, 0, 0}, glm::vec3(2), "north", ZombieSpawnZoneType::BossOnly);
    ZombieSpawnZone* north = t.AddZone({-20, 0, 0}, glm::vec3(2), "North");
    ZombieSpawnZone* off = t.AddZone({0, 0, -20}, glm::vec3(2), "north");
    // Zones are left out in two ways, by an inactive object here and by a disabled component
    // below. Both carry the id "north", so the id filter would count them if either test were
    // missing.
    off->gameObject().SetActive(false);
    ZombieSpawnZone* disabled = t.AddZone({0, 0, -30}, glm::vec3(2), "north");
    disabled->SetEnabled(false);
    struct Case {
        ZoneSelectionFilterType filter;
        ZombieSpawnZoneType type;
        std::string id;
        size_t count;
    };
    // Three usable zones exist: the fixture's own, the boss zone and "North". The id "north"
    // matches the boss zone alone, and an unknown filter value selects nothing.
    const Case cases[] = {
        {ZoneSelectionFilterType::All, {}, "", 3},
        {ZoneSelectionFilterType::ByType, ZombieSpawnZoneType::BossOnly, "", 1},
        {ZoneSelectionFilterType::ByType, ZombieSpawnZoneType::EventZone, "", 0},
        {ZoneSelectionFilterType::ByCustomId, {}, "north", 1}, // case-sensitive
        {ZoneSelectionFilterType::ByCustomId, {}, "nowhere", 0},
        {static_cast<ZoneSelectionFilterType>(7), {}, "", 0},
    };
    engine::LogCapture quiet;
    for (const Case& c : cases) {
        t.config.filterType = c.filter;
        t.config.requiredZoneType = c.type;
        t.config.requiredZoneId = c.id;
        // Setup runs again for each case so that the changed filter takes effect. Its result is
        // not checked here, only the zones it leads to.
        t.Setup(ZombieSpawnFlowType::Continuous, 0);
        EXPECT_EQ(t.spawner->GetApplicableZones().size(), c.count) << static_cast<int>(c.filter) << c.id;
    }
    (void)boss;
    (void)north;
}

TEST_F(ZombiesSpawnerTest, FarZombiesComeBackOnePerFrame) {
    t.config.teleportRadius = 30.0f;
    t.config.maxAliveZombies = 0; // no timed spawns in this test
    {
        engine::LogCapture quiet;
        ASSERT_TRUE(t.Setup(ZombieSpawnFlowType::Continuous, 0));
    }
    Zombie* near = t.registry->SpawnZombie("Walker", {0, 0, 10}, t.player);
    Zombie* far1 = t.registry->SpawnZombie("Walker", {0, 0, 80}, t.player);
    Zombie* far2 = t.registry->SpawnZombie("Walker", {-60, 0, 0}, t.player);
    engine::LogCapture log;
    t.Frames(1);
    EXPECT_LE(glm::length(far1->transform().position()), 30.0f);
    EXPECT_EQ(far2->transform().position(), glm::vec3(-60, 0, 0)) << "one teleport per frame";
    EXPECT_EQ(near->transform().position(), glm::vec3(0, 0, 10));
    t.Frames(1);
    const glm::vec3 p = far2->transform().position();
    EXPECT_TRUE(std::abs(p.x) <= 4 && std::abs(p.z - 12) <= 4) << "brought back into the zone";
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "Teleport zombie Walker_"), 2);
}

TEST_F(ZombiesSpawnerTest, AZombieThatCannotBePlacedBlocksTheOthers) {
    t.config.teleportRadius = 30.0f;
    t.config.maxAliveZombies = 0;
    // The whole zone lies within about 16.5 of the origin, so a minimum of 100 rejects every
    // candidate.
    t.config.minDistanceFromPlayer = 100.0f; // no point is valid
    {
        engine::LogCapture quiet;
        ASSERT_TRUE(t.Setup(ZombieSpawnFlowType::Continuous, 0));
    }
    t.registry->SpawnZombie("Walker", {0, 0, 80}, t.player);
    Zombie* second = t.registry->SpawnZombie("Walker", {0, 0, 90}, t.player);
    // Several frames, since teleports run one per frame: a single frame would leave the second
    // zombie in place even if its turn came next.
    t.Frames(5);
    EXPECT_EQ(second->transform().position(), glm::vec3(0, 0, 90));
}

TEST(ZombiesSpawnerSettingsTest, BadSettingsWarnAndSpawnNothing) {
    struct Case {
        const char* what;
        // Changes one setting of an otherwise valid scene, so the warning can be tied to that
        // setting.
        std::function<void(testing::ZombieTestScene&)> spoil;
        std::vector<ZombieWeight> weights;
        ZombieSpawnFlowType flow;
        int count;
        const char* warning;
    };
    const std::vector<ZombieWeight> walker{{"Walker", 1}};
    const Case cases[] = {
        {"no zones",
         [](auto& s) {
             s.config.filterType = ZoneSelectionFilterType::ByCustomId;
             s.config.requiredZoneId = "missing";
         },
         walker, ZombieSpawnFlowType::Continuous, 5, "no active spawn zone"},
        {"zero count", [](auto&) {}, walker, ZombieSpawnFlowType::FixedCount, 0, "zombie count 0"},
        {"negative count", [](auto&) {}, walker, ZombieSpawnFlowType::FixedCount, -4, "zombie count -4"},
        {"all weights 0",
         [](auto&) {},
         {{"Walker", 0}, {"Runner", 0}},
         ZombieSpawnFlowType::Continuous,
         5,
         "every zombie weight is 0"},
        {"unknown template",
         [](auto&) {},
         {{"Ghoul", 1}},
         ZombieSpawnFlowType::Continuous,
         5,
         "unknown zombie template \"Ghoul\""},
        {"no ground", [](auto& s) { s.config.groundMask = 0; }, walker, ZombieSpawnFlowType::Continuous, 5,
         "groundMask is empty"},
        {"no alive slots", [](auto& s) { s.config.maxAliveZombies = 0; }, walker,
         ZombieSpawnFlowType::Continuous, 5, "maxAliveZombies"},
    };
    for (const Case& c : cases) {
        testing::ZombieTestScene s;
        s.AddZone({0, 0, 12}, {4, 1, 4});
        // Turns the burst off, so a zombie could come only from a timed spawn.
        s.config.initialSpawn = 0;
        c.spoil(s);
        // Capture has to start before Setup for the count below to cover both Setup and the
        // frames.
        engine::LogCapture log;
        // Setup still returns true: these settings produce a warning and no zombies, whereas an
        // unknown flow type makes it fail.
        ASSERT_TRUE(s.spawner->Setup(&s.player->transform(), &s.section->transform(), s.config, c.flow,
                                     c.weights, c.count))
            << c.what;
        s.Frames(60 * 3);
        EXPECT_EQ(s.registry->ActiveCount(), 0) << c.what;
        // Exactly one over Setup and 180 frames, so the warning is not repeated per frame or per
        // draw.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.warning), 1) << c.what;
        EXPECT_TRUE(log.Contains("test-config")) << c.what << ": the warning names the asset";
    }
}

TEST_F(ZombiesSpawnerTest, EmptyWeightListWarnsOnEachDraw) {
    engine::LogCapture log;
    ASSERT_TRUE(t.Setup(ZombieSpawnFlowType::Continuous, 0, {}));
    // Three draws fit in these 150 frames: one on the first frame and one after each of two
    // cooldowns. The extra 30 frames keep the end of the run clear of a draw.
    t.Frames(60 * 2 + 30);
    EXPECT_EQ(t.registry->ActiveCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No zombie weights defined. Returning null."), 3)
        << "one draw per cooldown, not per frame";
}

TEST_F(ZombiesSpawnerTest, TutorialPointsSpawnExactlyThere) {
    {
        engine::LogCapture quiet;
        ASSERT_TRUE(t.Setup(ZombieSpawnFlowType::Continuous, 0, {{"Walker", 1}}));
    }
    // Adds a point under the section, which is the root the search below starts from. An empty
    // forced name leaves the template to the weighted draw.
    auto addPoint = [&](glm::vec3 at, std::string id, std::string forced, bool active) {
        engine::GameObject* go = t.scene.CreateObject("TutoPos", t.section);
        go->transform().SetPosition(at);
        auto* p = go->AddComponent<ZombieTutoSpawnPos>();
        p->id = std::move(id);
        p->forcedTemplate = std::move(forced);
        go->SetActive(active);
    };
    addPoint({1, 0, 1}, "intro", "", true);
    // Inactive, yet still used: the call below returns 2. The weights hold only Walker, so a
    // Runner can come only from the forced name.
    addPoint({2, 0, 2}, "intro", "Runner", false);
    addPoint({3, 0, 3}, "later", "", true);
    // Only points with the given id spawn, so "later" is skipped. No frame runs before the checks,
    // so timed spawns cannot add to the count.
    EXPECT_EQ(t.spawner->SpawnAtTutoPositions(*t.section, "intro"), 2);
    ASSERT_EQ(t.registry->ActiveCount(), 2);
    EXPECT_EQ(t.registry->ActiveZombies()[0]->transform().position(), glm::vec3(1, 0, 1));
    EXPECT_EQ(t.registry->ActiveZombies()[1]->name(), "Runner_1");
    // Zombies from fixed points also get the player as their move target.
    EXPECT_EQ(t.registry->ZombieAt(1)->moveTarget(), t.player);
}

} // namespace
} // namespace horde

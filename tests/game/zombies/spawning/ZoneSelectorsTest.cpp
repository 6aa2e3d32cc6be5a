// Zone selectors over a fixture of box zones on flat ground: which zone is used, distance and
// arena limits, the ground test and the fixed attempt counts.
#include "FakeSpawnWorld.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/zombies/spawning/AroundPlayerIntersectZonesSelector.h"
#include "game/zombies/spawning/PlayerMapIntersectSelector.h"
#include "game/zombies/spawning/RandomZoneSelector.h"
#include "game/zombies/spawning/SpawnUtils.h"
#include "game/zombies/spawning/WeightedZoneSelector.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace horde {
namespace {

using testing::FakeSpawnWorld;

// Holds everything a selector refers to: the world, the random source and the settings. Selectors
// made in a test are locals, so they are gone before these members are.
class ZoneSelectorsTest : public ::testing::Test {
protected:
    ZoneSelectorsTest() {
        player = scene.CreateObject("Player");
        arena = scene.CreateObject("Arena");
        // Bit 0 matches the default slab's layer 0, so ground is accepted unless a test changes
        // the mask or the layer.
        config.groundMask = 1u << 0;
        config.minDistanceFromPlayer = 5.0f;
        config.maxDistanceFromPlayer = 20.0f;
    }

    // A zone whose box is centred at `center` (height from the object) with half sizes `extents`.
    engine::Handle<ZombieSpawnZone> AddZone(glm::vec3 center, glm::vec3 extents, float density = 1.0f) {
        engine::GameObject* go = scene.CreateObject("Zone");
        go->transform().SetPosition(center);
        auto* zone = go->AddComponent<ZombieSpawnZone>();
        zone->density = density;
        // The fake world finds boxes by zone pointer. A zone without this entry would have no
        // bounds and would never contain a point.
        world.boxes[zone] = {center, extents};
        return zone->handle<ZombieSpawnZone>();
    }

    // Height is ignored: only x and z are compared, edges included.
    static bool InBox(glm::vec3 p, glm::vec3 c, glm::vec3 e) {
        return p.x >= c.x - e.x && p.x <= c.x + e.x && p.z >= c.z - e.z && p.z <= c.z + e.z;
    }

    // Passes the address of the fixture's settings, so a test may change config after the selector
    // is made and the next call sees it.
    template <class S> S Make(SpawnZoneList zones) {
        S s(world, rng);
        s.Initialize(std::move(zones), player->handle(), arena->handle(), &config);
        return s;
    }

    engine::Scene scene;
    engine::GameObject* player = nullptr;
    engine::GameObject* arena = nullptr;
    FakeSpawnWorld world;
    VARN::Toolkit::Random rng{42};
    ZombieSpawnConfig config;
};

TEST_F(ZoneSelectorsTest, WeightedPicksByDensityAndRespectsPlayerDistance) {
    const glm::vec3 e(3.0f, 1.0f, 3.0f);
    // Lies within the allowed distance from the player, so only its density of 0 keeps it from
    // being used.
    auto off = AddZone({10, 0, 0}, e, 0.0f);
    // Its points are 9 to about 15.3 from the player, inside the 5 to 20 band, so no candidate is
    // rejected and all 50 calls must succeed.
    auto on = AddZone({0, 0, 12}, e, 1.0f);
    auto sel = Make<WeightedZoneSelector>({off, on});
    for (int i = 0; i < 50; ++i) {
        glm::vec3 p;
        ASSERT_TRUE(sel.TryGetSpawnPoint(p));
        EXPECT_TRUE(InBox(p, {0, 0, 12}, e)) << p.x << "," << p.z;
        // The player stands at the origin, so the length of the point is its distance from the
        // player.
        const float d = glm::length(p);
        EXPECT_GE(d, 5.0f);
        EXPECT_LE(d, 20.0f);
        EXPECT_FLOAT_EQ(p.y, 0.0f);
    }
}

TEST_F(ZoneSelectorsTest, WeightedZoneThresholds) {
    auto a = AddZone({10, 0, 0}, glm::vec3(1), 0.0f);
    auto b = AddZone({0, 0, 10}, glm::vec3(1), 0.0f);
    auto sel = Make<WeightedZoneSelector>({a, b});
    EXPECT_EQ(sel.PickZone(0.0), 0);
    EXPECT_EQ(sel.PickZone(0.99), 0) << "every density 0 picks the first zone";

    // Densities are read through the handles at each pick, so this change reaches the existing
    // selector. The sum is now 4: 0.25 gives 1, which zone a still covers, and 0.3 gives 1.2,
    // which falls to zone b.
    b->density = 3.0f;
    a->density = 1.0f;
    EXPECT_EQ(sel.PickZone(0.0), 0);
    EXPECT_EQ(sel.PickZone(0.25), 0);
    EXPECT_EQ(sel.PickZone(0.3), 1);
    EXPECT_EQ(sel.PickZone(0.999), 1);
}

TEST_F(ZoneSelectorsTest, WeightedDoesNotReplaceAFailedZoneButRandomTriesOthers) {
    // The only weighted zone lies entirely within minDistanceFromPlayer of the player.
    auto nearZone = AddZone({2, 0, 0}, glm::vec3(1), 1.0f);
    // Reachable but with density 0, so the weighted selector does not turn to it when the near
    // zone fails. The near zone's farthest corner is about 3.2 from the player, under the minimum
    // of 5.
    auto farZone = AddZone({0, 0, 12}, glm::vec3(2), 0.0f);
    auto weighted = Make<WeightedZoneSelector>({nearZone, farZone});
    // Starts non-zero so the check below can see that a failed call resets the point.
    glm::vec3 p(7.0f);
    EXPECT_FALSE(weighted.TryGetSpawnPoint(p));
    EXPECT_EQ(p, glm::vec3(0.0f));

    auto random = Make<RandomZoneSelector>({nearZone, farZone});
    int found = 0;
    for (int i = 0; i < 30; ++i) {
        if (random.TryGetSpawnPoint(p)) {
            ++found;
            EXPECT_TRUE(InBox(p, {0, 0, 12}, glm::vec3(2)));
        }
    }
    // If both zones are equally likely, ten tries miss the far one about once in 1000 calls, so 25
    // of 30 leaves wide room.
    EXPECT_GE(found, 25) << "ten zone tries per call almost always reach the far zone";
}

TEST_F(ZoneSelectorsTest, ArenaLimitAppliesToWeightedOnly) {
    auto zone = AddZone({0, 0, 15}, glm::vec3(2), 1.0f);
    // The zone starts 13 from the arena centre, so every point breaks this limit while staying
    // inside the player band.
    config.maxDistanceFromArenaCenter = 5.0f;
    glm::vec3 p;
    auto weighted = Make<WeightedZoneSelector>({zone});
    EXPECT_FALSE(weighted.TryGetSpawnPoint(p));
    auto random = Make<RandomZoneSelector>({zone});
    EXPECT_TRUE(random.TryGetSpawnPoint(p));
}

TEST_F(ZoneSelectorsTest, GroundMustBeInTheMask) {
    auto zone = AddZone({0, 0, 12}, glm::vec3(2), 1.0f);
    // The cast still hits the slab, but layer 3 is not in a mask holding only bit 0, so each hit
    // is refused.
    world.ground[0].layer = 3;
    glm::vec3 p;
    auto sel = Make<RandomZoneSelector>({zone});
    EXPECT_FALSE(sel.TryGetSpawnPoint(p));
    // The same selector accepts the ground now because it reads the live settings and not a copy.
    config.groundMask = 1u << 3;
    EXPECT_TRUE(sel.TryGetSpawnPoint(p));
    config.groundMask = 0;
    EXPECT_FALSE(sel.TryGetSpawnPoint(p)) << "an empty mask accepts no ground";
}

TEST_F(ZoneSelectorsTest, EmptyZoneListAndMissingPlayerFail) {
    glm::vec3 p;
    EXPECT_FALSE(Make<WeightedZoneSelector>({}).TryGetSpawnPoint(p));
    EXPECT_FALSE(Make<RandomZoneSelector>({}).TryGetSpawnPoint(p));
    EXPECT_FALSE(Make<AroundPlayerIntersectZonesSelector>({}).TryGetSpawnPoint(p));
    EXPECT_FALSE(Make<PlayerMapIntersectSelector>({}).TryGetSpawnPoint(p));

    auto zone = AddZone({0, 0, 12}, glm::vec3(4), 1.0f);
    auto sel = Make<RandomZoneSelector>({zone});
    // Destroying only queues the object, and the flush removes it. The selector's handle then
    // resolves to nothing and the call fails, although the zone is usable. The raw player pointer
    // must not be used after this.
    scene.Destroy(player);
    scene.FlushDestroyed();
    EXPECT_FALSE(sel.TryGetSpawnPoint(p));
}

TEST_F(ZoneSelectorsTest, RingSelectorsAcceptOnlyPointsInsideAZone) {
    // A wide zone on the +X side of the player; nothing elsewhere.
    player->transform().SetPosition({3, 0, -2});
    // Covers x from 9 to 21, while the ring around the player at x = 3 reaches every direction.
    // Many candidates miss the zone and have to be rejected.
    auto zone = AddZone({15, 0, -2}, {6, 1, 30}, 1.0f);
    for (int kind = 0; kind < 2; ++kind) {
        AroundPlayerIntersectZonesSelector around(world, rng);
        PlayerMapIntersectSelector map(world, rng);
        // The cast gives both branches one common type, so the two selectors can run through the
        // same checks.
        IZoneSelector& sel = kind == 0 ? static_cast<IZoneSelector&>(around) : map;
        sel.Initialize({zone}, player->handle(), arena->handle(), &config);
        int found = 0;
        for (int i = 0; i < 40; ++i) {
            glm::vec3 p;
            if (sel.TryGetSpawnPoint(p)) {
                ++found;
                // The slack of 0.1 allows for a point accepted slightly outside the zone's edge at
                // x = 9.
                EXPECT_GE(p.x, 9.0f - 0.1f);
                // Measured on the ground plane from the player at (3, -2), which is why 3 is
                // subtracted and 2 added.
                const float d = glm::length(glm::vec2(p.x - 3.0f, p.z + 2.0f));
                EXPECT_GE(d, 5.0f - 1e-3f);
                EXPECT_LE(d, 20.0f + 1e-3f);
            }
        }
        EXPECT_GT(found, 20) << "kind " << kind;
    }
}

TEST_F(ZoneSelectorsTest, FrontBiasIsFixedInWorldSpace) {
    // The player faces -X; Front still means world +X.
    player->transform().SetRotation(engine::LookRotation({-1, 0, 0}));
    auto front = AddZone({12, 0, 0}, {8, 1, 8}, 1.0f);
    // Would receive the points if the bias followed the player's facing, and the sign check below
    // would then fail.
    auto back = AddZone({-12, 0, 0}, {8, 1, 8}, 1.0f);
    // Limits the angle to 45 degrees either side of +X.
    config.orientationBias = PlayerOrientationBias::Front;
    auto sel = Make<AroundPlayerIntersectZonesSelector>({front, back});
    for (int i = 0; i < 30; ++i) {
        glm::vec3 p;
        ASSERT_TRUE(sel.TryGetSpawnPoint(p));
        EXPECT_GT(p.x, 0.0f);
    }
}

TEST_F(ZoneSelectorsTest, RingCandidateBelowAHighZoneFloorIsRejected) {
    // The zone and its ground sit 8 m up; the cast starts at checkGroundStartY = 5 from height 0.
    world.ground = {testing::GroundSlab{{-100, -100}, {100, 100}, 8.0f, 0}};
    // The cast starts at 5 and looks down, so a slab at 8 is above it and is never hit. Starting
    // at 10 brings it into reach.
    auto zone = AddZone({0, 8, 12}, {10, 1, 10}, 1.0f);
    glm::vec3 p;
    EXPECT_FALSE(Make<AroundPlayerIntersectZonesSelector>({zone}).TryGetSpawnPoint(p));
    EXPECT_FALSE(Make<PlayerMapIntersectSelector>({zone}).TryGetSpawnPoint(p));
    config.checkGroundStartY = 10.0f;
    EXPECT_TRUE(Make<AroundPlayerIntersectZonesSelector>({zone}).TryGetSpawnPoint(p));
    EXPECT_FLOAT_EQ(p.y, 8.0f);
}

TEST_F(ZoneSelectorsTest, AttemptCountsAreBounded) {
    // Every candidate reaches the ground cast (the zone covers the whole ring) and every cast
    // fails the mask, so the number of casts is the selector's attempt bound.
    auto zone = AddZone({0, 0, 0}, {30, 1, 30}, 1.0f);
    // The slab is on layer 0, so a mask with only bit 5 refuses every hit and each selector uses
    // up all its attempts.
    config.groundMask = 1u << 5;
    // Wide enough that the arena limit rejects no candidate before its cast, which would lower the
    // count.
    config.maxDistanceFromArenaCenter = 100.0f;
    ZombieSpawnConfig box = config; // box corners are at most 42.5 from the player
    box.minDistanceFromPlayer = 0.0f;
    box.maxDistanceFromPlayer = 45.0f;
    ZombieSpawnConfig ring = config; // the ring lies inside the zone
    // Equal limits fix every candidate at 20 from the player, well inside a zone that reaches 30
    // on each axis.
    ring.minDistanceFromPlayer = ring.maxDistanceFromPlayer = 20.0f;
    // The last field is the exact number of casts for one failed call. Random reaches 100 because
    // it tries ten zones with ten points each, while weighted stays with one zone and its ten
    // points.
    struct Case {
        const char* name;
        std::unique_ptr<IZoneSelector> selector;
        const ZombieSpawnConfig* config;
        int casts;
    };
    Case cases[] = {
        {"weighted", std::make_unique<WeightedZoneSelector>(world, rng), &box, 10},
        {"random", std::make_unique<RandomZoneSelector>(world, rng), &box, 100},
        {"around player", std::make_unique<AroundPlayerIntersectZonesSelector>(world, rng), &ring, 15},
        {"player map", std::make_unique<PlayerMapIntersectSelector>(world, rng), &ring, 20},
    };
    for (Case& c : cases) {
        c.selector->Initialize({zone}, player->handle(), arena->handle(), c.config);
        // Reset for each selector, since all four share one world and its counter.
        world.casts = 0;
        glm::vec3 p;
        EXPECT_FALSE(c.selector->TryGetSpawnPoint(p));
        EXPECT_EQ(world.casts, c.casts) << c.name;
    }
}

TEST_F(ZoneSelectorsTest, GroundPointAtTheOriginIsWarnedButUsed) {
    auto zone = AddZone({0, 0, 0}, {30, 1, 30}, 1.0f);
    // Every hit now lands on the player's own position, closer than the minimum of 5, and is still
    // accepted: the distance limits apply to the candidate and not to the contact.
    world.forcedContact = glm::vec3(0.0f);
    engine::LogCapture log;
    glm::vec3 p(1.0f);
    EXPECT_TRUE(Make<AroundPlayerIntersectZonesSelector>({zone}).TryGetSpawnPoint(p));
    EXPECT_EQ(p, glm::vec3(0.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "INVALID SPAWN POINT ZOMBIE"), 1);
    EXPECT_TRUE(Make<PlayerMapIntersectSelector>({zone}).TryGetSpawnPoint(p));
    // Still 1 after the second selector, which accepts the same point without a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "INVALID SPAWN POINT ZOMBIE"), 1);
}

TEST(SpawnUtilsTest, BiasedAngleSectors) {
    constexpr float pi = glm::pi<float>();
    struct Case {
        PlayerOrientationBias bias;
        glm::vec3 weights;
        const char* sector; // F front, B back, S sides, A anywhere
    };
    // Custom weights are ordered front, sides, back. All zeros fall through to the back, and an
    // unknown bias value behaves like None.
    const Case cases[] = {
        {PlayerOrientationBias::None, glm::vec3(1), "A"},
        {PlayerOrientationBias::Front, glm::vec3(1), "F"},
        {PlayerOrientationBias::Back, glm::vec3(1), "B"},
        {PlayerOrientationBias::Sides, glm::vec3(1), "S"},
        {PlayerOrientationBias::CustomWeights, {1, 0, 0}, "F"},
        {PlayerOrientationBias::CustomWeights, {0, 1, 0}, "S"},
        {PlayerOrientationBias::CustomWeights, {0, 0, 1}, "B"},
        {PlayerOrientationBias::CustomWeights, {0, 0, 0}, "B"},
        {static_cast<PlayerOrientationBias>(77), glm::vec3(1), "A"},
    };
    VARN::Toolkit::Random rng(7);
    for (const Case& c : cases) {
        // The sides are two separate ranges, around a quarter and three quarters of a turn. A
        // function that returned only one of them would pass the range check, so both must be
        // seen.
        bool sawUpperSide = false, sawLowerSide = false;
        for (int i = 0; i < 300; ++i) {
            const float a = SpawnUtils::GetBiasedAngle(c.bias, c.weights, rng);
            switch (c.sector[0]) {
            case 'F':
                // The front range straddles zero and so includes negative angles, while the back
                // range is centred on pi and stays positive.
                EXPECT_TRUE(a >= -pi / 4 && a <= pi / 4) << a;
                break;
            case 'B':
                EXPECT_TRUE(a >= 3 * pi / 4 && a <= 5 * pi / 4) << a;
                break;
            case 'S':
                EXPECT_TRUE((a >= pi / 4 && a <= 3 * pi / 4) || (a >= 5 * pi / 4 && a <= 7 * pi / 4)) << a;
                sawUpperSide = sawUpperSide || a < pi;
                sawLowerSide = sawLowerSide || a > pi;
                break;
            default:
                EXPECT_TRUE(a >= 0 && a <= 2 * pi) << a;
            }
        }
        if (c.sector[0] == 'S') {
            EXPECT_TRUE(sawUpperSide && sawLowerSide);
        }
    }
}

TEST(SpawnUtilsTest, UniformRangeIncludesItsEnds) {
    VARN::Toolkit::Random rng(3);
    // A range of zero width must return its bound exactly, as a ring with equal minimum and
    // maximum distance depends on it.
    EXPECT_EQ(UniformRange(rng, 4.0f, 4.0f), 4.0f);
    for (int i = 0; i < 1000; ++i) {
        const float v = UniformRange(rng, -2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
    }
}

} // namespace
} // namespace horde

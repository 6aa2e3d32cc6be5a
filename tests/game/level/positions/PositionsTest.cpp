/*
 * Checks the position shapes, which turn an index into a local position, and what is built on
 * them: a random offset modifier, a forced count, a reset timer, a spawner and a debug display.
 * Most checks go through At, which asks a shape for one index and yields nothing when the shape
 * refuses it. Shapes that cache fill cachedPositions during a lookup, so tests look up an index
 * before they read that list. The smoothing and scatter functions are also called directly. Bad
 * settings are checked by counting captured log messages.
 */
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/level/positions/CachedShapes.h"
#include "game/level/positions/PoissonDisk.h"
#include "game/level/positions/PositionsTools.h"
#include "game/level/positions/StatelessShapes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace VARN::Positions {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// The tolerance is an absolute distance, so it doesn't grow with the size of the coordinates.
MATCHER_P(Near, expected, "") {
    return glm::distance(arg, expected) < 1e-4f;
}

struct PositionsTest : ::testing::Test {
    template <class T> T* Add() { return scene.CreateObject("shape")->AddComponent<T>(); }
    // p isn't initialised here, so on a refused index the shape itself must have written zero.
    // Each EXPECT_FALSE on At therefore also checks that the output was reset.
    static std::optional<glm::vec3> At(PositionsDef& s, int i) {
        glm::vec3 p;
        if (s.GetLocalPositionIndex(i, p)) {
            return p;
        }
        EXPECT_EQ(p, glm::vec3(0.0f));
        return std::nullopt;
    }
    // Point on a circle in the XY plane, with the angle counted from +x towards +y: Ring(4.5, 90)
    // is (0, 4.5, 0).
    static glm::vec3 Ring(float r, float deg) {
        return {r * std::cos(glm::radians(deg)), r * std::sin(glm::radians(deg)), 0.0f};
    }
    engine::Scene scene;
};

TEST_F(PositionsTest, CircleRingsAndTheirEnd) {
    auto* c = Add<PosShapeCircle>();
    // Rings start at radius 3 and widen by 1.5. Index 0 is the first ring's single point, 1 to 5
    // are the second ring at 360 / 5 = 72 degrees apart, and 6 opens the third ring, whose step of
    // 36 degrees means ten points.
    EXPECT_THAT(*At(*c, 0), Near(glm::vec3(3, 0, 0)));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_THAT(*At(*c, i), Near(Ring(4.5f, 72.0f * static_cast<float>(i - 1)))) << i;
    }
    EXPECT_THAT(*At(*c, 6), Near(Ring(6.0f, 0.0f)));
    EXPECT_THAT(*At(*c, 7), Near(Ring(6.0f, 36.0f)));
    EXPECT_EQ(c->GetMaxCount(), 1066);
    EXPECT_TRUE(At(*c, 1065));
    EXPECT_FALSE(At(*c, 1066));
    EXPECT_FALSE(At(*c, -1));
    // Whole degrees between neighbours: 1000 points are 0 degrees apart.
    EXPECT_THAT(*At(*c, 1065), Near(Ring(3.0f + 1.5f * 5, 0.0f)));

    // Zero and negative counts add no points but still use up a radius. 7 + 3 gives 10 points, and
    // index 7 is the first of the fourth ring, at 3 + 1.5 x 3 = 7.5.
    c->def.characCirclesCounts = {0, 7, -2, 3};
    EXPECT_EQ(c->GetMaxCount(), 10);
    EXPECT_THAT(*At(*c, 7), Near(Ring(3.0f + 1.5f * 3, 0.0f)));
}

TEST_F(PositionsTest, CylinderStacksLayers) {
    auto* c = Add<PosShapeCylinder>();
    c->def.characCirclesCounts = {1, 5};
    c->def.zDelta = 2.0f;
    c->def.deltaAnglePerLayer = 90.0f;
    // The count covers one layer, 1 + 5 points. Index 5 is the last of that layer, at 4 x 72 = 288
    // degrees, and index 6 starts the next one: the first ring again, raised by zDelta and turned
    // by 90 degrees.
    EXPECT_EQ(c->GetMaxCount(), 6);
    EXPECT_THAT(*At(*c, 5), Near(Ring(4.5f, 288.0f)));
    glm::vec3 second = Ring(3.0f, 90.0f);
    second.z = 2.0f;
    EXPECT_THAT(*At(*c, 6), Near(second));
    // With no rings a layer holds no points, so an index can't be split into layer and place and
    // has to be refused.
    c->def.characCirclesCounts.clear();
    EXPECT_FALSE(At(*c, 0));
}

TEST_F(PositionsTest, GridLineAndUpRightFormulas) {
    auto* grid = Add<PosShapeGrid>();
    grid->def = {};
    grid->def.spacing = 2.0f;
    grid->def.xCount = 2;
    grid->def.yCount = 3;
    EXPECT_EQ(grid->GetMaxCount(), 6);
    // The grid starts at minus half its size, (-2, -3), and y runs fastest. Index 4 is therefore
    // column 4 / 3 = 1 and row 4 % 3 = 1, which gives (-2 + 2, -3 + 2).
    EXPECT_THAT(*At(*grid, 0), Near(glm::vec3(-2, -3, 0)));
    EXPECT_THAT(*At(*grid, 4), Near(glm::vec3(0, -1, 0)));
    // An empty side leaves no cells, and the index would be divided by zero if it weren't refused
    // first.
    grid->def.yCount = 0;
    EXPECT_FALSE(At(*grid, 0));

    auto* line = Add<PosShapeLineBehind>();
    line->def.spacing = 1.0f;
    line->def.xCount = 3;
    // An odd row starts in the middle and then goes left and right. After xCount points the next
    // row begins one spacing behind, in -y.
    const glm::vec3 odd[] = {{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {-1, -1, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_THAT(*At(*line, i), Near(odd[i])) << i;
    }
    // An even row has no middle point, so its places sit half a spacing to either side.
    line->def.xCount = 2;
    EXPECT_THAT(*At(*line, 0), Near(glm::vec3(0.5f, 0, 0)));
    EXPECT_THAT(*At(*line, 1), Near(glm::vec3(-0.5f, 0, 0)));
    EXPECT_THAT(*At(*line, 2), Near(glm::vec3(0.5f, -1, 0)));

    auto* up = Add<PosShapeUpRight>();
    // The square grows by L-shaped shells: shell n starts at index n x n and ends at its corner
    // (n, n). Shell 2 thus runs from index 4 at (0, 2) to index 8 at (2, 2).
    EXPECT_THAT(*At(*up, 0), Near(glm::vec3(0, 0, 0)));
    EXPECT_THAT(*At(*up, 4), Near(glm::vec3(0, 2, 0)));
    EXPECT_THAT(*At(*up, 8), Near(glm::vec3(2, 2, 0)));
    // The first (n+1)^2 indices fill the square exactly.
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < 25; ++i) {
        glm::vec3 p = *At(*up, i);
        cells.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
        EXPECT_LE(std::max(p.x, p.y), 4.0f);
    }
    // 25 different cells with no coordinate above 4 means that no cell was given twice.
    EXPECT_EQ(cells.size(), 25u);
}

TEST_F(PositionsTest, SpiralAndRandomCircleDistances) {
    auto* spiral = Add<PosShapeSpiral>();
    EXPECT_THAT(*At(*spiral, 0), Near(glm::vec3(1, 0, 0)));
    // By index 10 the angle has reached 0.99 of a turn and the radius has grown from 1 to 6. The
    // spiral lies in the XZ plane, unlike the circle.
    const float turn = 0.99f * 2.0f * glm::pi<float>();
    EXPECT_THAT(*At(*spiral, 10), Near(glm::vec3(6 * std::cos(turn), 0, 6 * std::sin(turn))));

    auto* a = Add<PosShapeRandomCircle>();
    auto* b = Add<PosShapeRandomCircle>();
    a->def.random.Seed(5);
    b->def.random.Seed(5);
    // Lookups draw from the shape's own random source, so both shapes must be asked for the same
    // indices in the same order to stay equal.
    for (int i = 0; i < 200; ++i) {
        glm::vec3 p = *At(*a, i);
        EXPECT_EQ(p, *At(*b, i));
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        // Only the direction is random. The distance grows by 0.1 per index and falls back after
        // 10: index 25 lies at 3.5, index 100 at 1 again.
        EXPECT_NEAR(glm::length(p), 1.0f + std::fmod(0.1f * static_cast<float>(i), 10.0f), 1e-3f) << i;
    }
}

TEST_F(PositionsTest, RandomOffsetStaysWithinItsBoxAndFollowsItsSource) {
    auto* grid = Add<PosShapeGrid>();
    grid->def.spacing = 10.0f;
    grid->def.xCount = 4;
    grid->def.yCount = 4;
    auto* offset = Add<PosModifierRandomOffset>();
    offset->def.source = grid->handle<PositionsDef>();
    offset->def.maxRandomOffset = {1.0f, 2.0f, 0.0f};
    offset->def.random.Seed(3);
    EXPECT_EQ(offset->GetMaxCount(), 16);
    bool moved = false;
    for (int i = 0; i < 16; ++i) {
        glm::vec3 d = *At(*offset, i) - *At(*grid, i);
        // The bound is an ellipse inside the box: an offset of (0.8, 1.6) fits the box, but 0.64 +
        // 0.64 = 1.28 would fail here.
        EXPECT_LE((d.x / 1.0f) * (d.x / 1.0f) + (d.y / 2.0f) * (d.y / 2.0f), 1.0f + 1e-4f);
        EXPECT_EQ(d.z, 0.0f);
        // Without this a modifier that handed back its source unchanged would pass the bounds
        // above.
        moved = moved || glm::length(d) > 0.01f;
    }
    EXPECT_TRUE(moved);
    // A modifier has no positions of its own, so without a source it refuses the index and counts
    // zero.
    offset->def.source = {};
    EXPECT_FALSE(At(*offset, 0));
    EXPECT_EQ(offset->GetMaxCount(), 0);
}

TEST_F(PositionsTest, ChaikinCutsCornersAndKeepsOpenEnds) {
    const std::vector<glm::vec3> corner{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // One pass replaces the inner corner by a point a quarter of the way in from it on each side,
    // while the two ends stay: 3 points become 4.
    auto open = Chaikin::chaikin(corner, 0.25f, 1, false);
    ASSERT_EQ(open.size(), 4u);
    EXPECT_THAT(open[0], Near(glm::vec3(0, 0, 0)));
    EXPECT_THAT(open[1], Near(glm::vec3(0.75f, 0, 0)));
    EXPECT_THAT(open[2], Near(glm::vec3(1, 0.25f, 0)));
    EXPECT_THAT(open[3], Near(glm::vec3(1, 1, 0)));
    // Above one half the ratio mirrors.
    auto mirrored = Chaikin::chaikin(corner, 0.75f, 1, false);
    for (size_t i = 0; i < open.size(); ++i) {
        EXPECT_THAT(mirrored[i], Near(open[i]));
    }
    auto closed = Chaikin::Closed(corner, {0.25f, 1});
    // Each of the three edges, the closing one included, gives two points, and the first is
    // repeated at the end: 3 x 2 + 1 = 7.
    ASSERT_EQ(closed.size(), 7u);
    EXPECT_THAT(closed[0], Near(glm::vec3(0.25f, 0, 0)));
    EXPECT_EQ(closed.front(), closed.back());
    // A single point has no edge to cut and zero passes cut nothing, so both inputs come back as
    // they were.
    EXPECT_EQ(Chaikin::Open({{1, 2, 3}}, {}).size(), 1u);
    EXPECT_EQ(Chaikin::Open(corner, {0.1f, 0}), corner);

    LogCapture log;
    // Each pass about doubles the points, so 60 passes would need around 2^60 of them. The limit
    // has to stop the work early, with a single warning.
    auto capped = Chaikin::Open(corner, {0.25f, 60});
    EXPECT_LE(capped.size(), Chaikin::kMaxPoints);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Chaikin smoothing stopped"), 1);
}

TEST_F(PositionsTest, CurvePlacesAPositionEverySpacing) {
    auto* curve = Add<PosShapeCurve>();
    // Zero passes switch the smoothing off, which keeps the expected points exact. The start of
    // the curve is no position itself: the first comes one spacing along, and the last 1 of the 10
    // units is too short for another.
    curve->SetSettings(3.0f, {{0, 0, 0}, {10, 0, 0}}, {0.1f, 0});
    EXPECT_THAT(*At(*curve, 0), Near(glm::vec3(3, 0, 0)));
    EXPECT_THAT(*At(*curve, 1), Near(glm::vec3(6, 0, 0)));
    EXPECT_THAT(*At(*curve, 2), Near(glm::vec3(9, 0, 0)));
    EXPECT_FALSE(At(*curve, 3));
    EXPECT_EQ(curve->GetMaxCount(), 3);

    // Leftover length carries over the corner, and duplicate points are skipped.
    curve->SetSettings(3.0f, {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 0, 4}}, {0.1f, 0});
    // The path is 4 + 4 = 8 long. After (3, 0, 0) one unit is left before the corner, so the next
    // position lies 2 units beyond it, and a third would need length 9.
    EXPECT_THAT(*At(*curve, 0), Near(glm::vec3(3, 0, 0)));
    EXPECT_THAT(*At(*curve, 1), Near(glm::vec3(4, 0, 2)));
    EXPECT_FALSE(At(*curve, 2));

    LogCapture log;
    // Bad settings must also drop the positions of the earlier good ones, or index 0 would still
    // be found.
    curve->SetSettings(0.0f, {{0, 0, 0}, {10, 0, 0}}, {});
    EXPECT_FALSE(At(*curve, 0));
    curve->SetSettings(1.0f, {{0, 0, 0}}, {});
    EXPECT_FALSE(At(*curve, 0));
    EXPECT_EQ(log.Count(LogLevel::Error, "You must set a spacing > 0"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "You must set at least 2 control points"), 1);
}

TEST_F(PositionsTest, PoissonScatterKeepsItsDistancesAndItsSeed) {
    struct Case {
        float radius, space;
    };
    // The radius is 20 times the distance in the first two cases and under twice in the last,
    // where few points fit.
    for (Case c : {Case{40.0f, 2.0f}, Case{10.0f, 0.5f}, Case{5.0f, 3.0f}}) {
        SCOPED_TRACE(c.space);
        auto* a = Add<PosShapePoisson>();
        a->random.Seed(11);
        a->SetSettings(c.radius, c.space);
        auto* b = Add<PosShapePoisson>();
        b->random.Seed(11);
        b->SetSettings(c.radius, c.space);
        // These lookups fill the caches that are compared and measured below.
        ASSERT_TRUE(At(*a, 0));
        ASSERT_TRUE(At(*b, 0));
        EXPECT_EQ(a->cachedPositions, b->cachedPositions);
        const auto& pts = a->cachedPositions;
        // A real scatter, not a handful of points: at least a tenth of the densest packing.
        EXPECT_GT(pts.size(), static_cast<size_t>(0.1f * (c.radius * c.radius) / (c.space * c.space)));
        for (size_t i = 0; i < pts.size(); ++i) {
            EXPECT_EQ(pts[i].y, 0.0f);
            EXPECT_LE(glm::length(pts[i]), c.radius + 1e-4f);
            for (size_t j = i + 1; j < pts.size(); ++j) {
                ASSERT_GE(glm::distance(pts[i], pts[j]), c.space - 1e-4f) << i << " " << j;
            }
        }
    }
    auto* other = Add<PosShapePoisson>();
    other->random.Seed(12);
    auto* again = Add<PosShapePoisson>();
    again->random.Seed(11);
    ASSERT_TRUE(At(*other, 0) && At(*again, 0));
    EXPECT_NE(other->cachedPositions, again->cachedPositions);
}

// The scatter's grid shortcut must give the very points the plain definition gives.
TEST(PoissonDiskTest, ScatterEqualsTheDefinitionStepByStep) {
    // Equal seeds make the two runs comparable only if both draw the same numbers in the same
    // order. One extra or missing draw would shift the points that follow.
    Toolkit::Random fast(99), slow(99);
    auto got = PoissonDisk::ComputePositionsInRadius(12.0f, fast, 1.5f, 3);
    std::vector<glm::vec2> expected{glm::vec2(0.0f)};
    // The list grows while it is walked, so each accepted point later serves as a centre too, and
    // the walk ends when the last centre yields nothing more.
    for (size_t i = 0; i < expected.size(); ++i) {
        while (true) {
            auto [result, p] = PoissonDisk::ComputeNewPosition(expected, expected[i], 1.5f, 3, slow);
            // A candidate outside the radius isn't kept, but it ends the turn of its centre just
            // as a failed search does.
            if (result == PoissonDisk::Result::NotFound || glm::length(p) > 12.0f) {
                break;
            }
            expected.push_back(p);
        }
    }
    EXPECT_EQ(got, expected);

    LogCapture log;
    // A distance of zero can't space anything, so only one point remains.
    EXPECT_EQ(PoissonDisk::ComputePositionsInRadius(10.0f, fast, 0.0f, 3).size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "positive distance"), 1);
}

TEST_F(PositionsTest, PyramidalStairsRiseBackwards) {
    auto* stairs = Add<PosShapePyramidalStairs>();
    stairs->maxZBack = 1;
    ASSERT_TRUE(At(*stairs, 0));
    // One step back gives the origin, the step behind it at -0.4, one point 0.3 to each side and
    // one raised by 1. The order matters, as the points are compared by index.
    const std::vector<glm::vec3> one{{0, 0, 0}, {0, 0, -0.4f}, {-0.3f, 0, 0}, {0.3f, 0, 0}, {0, 1, 0}};
    ASSERT_EQ(stairs->cachedPositions.size(), one.size());
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_THAT(stairs->cachedPositions[i], Near(one[i])) << i;
    }
    stairs->maxZBack = 10;
    // The cached points were built with the old maxZBack, so they are dropped before the next
    // lookup.
    stairs->ResetAllCache();
    ASSERT_TRUE(At(*stairs, 0));
    for (const glm::vec3& p : stairs->cachedPositions) {
        EXPECT_LE(p.z, 1e-3f);
        // Ten steps of 0.4 back give -4, and ten of 0.3 sideways bound x.
        EXPECT_GE(p.z, -4.0f - 1e-3f);
        EXPECT_LE(std::abs(p.x), 0.3f * 10 + 1e-3f);
    }
    EXPECT_EQ(stairs->GetMaxCount(), static_cast<int>(stairs->cachedPositions.size()));

    LogCapture log;
    stairs->zSpacing = 0.0f;
    stairs->ResetAllCache();
    EXPECT_FALSE(At(*stairs, 0));
    EXPECT_EQ(log.Count(LogLevel::Error, "zSpacing"), 1);
}

TEST_F(PositionsTest, CacheGrowsOnDemandAndResetsFromAnIndex) {
    auto* c = Add<PosShapeCircle>();
    c->useCache = true;
    // Asking for index 3 also stores 0 to 2, which makes four entries. Index 5000 fails, but only
    // after the cache has been filled up to the shape's end.
    EXPECT_THAT(*At(*c, 3), Near(Ring(4.5f, 144.0f)));
    EXPECT_EQ(c->cachedPositions.size(), 4u);
    EXPECT_FALSE(At(*c, 5000));
    EXPECT_EQ(c->cachedPositions.size(), 1066u);
    // ResetCache keeps the entries before the given index. An index past the end must neither
    // shorten nor extend the list.
    c->ResetCache(2);
    EXPECT_EQ(c->cachedPositions.size(), 2u);
    c->ResetCache(10);
    EXPECT_EQ(c->cachedPositions.size(), 2u);

    c->serialize = true;
    // The cache is emptied between the two calls, so the two points can only come back from what
    // was stored for serialization.
    c->OnBeforeSerialize();
    c->cachedPositions.clear();
    c->OnAfterDeserialize();
    EXPECT_EQ(c->cachedPositions.size(), 2u);

    auto* force = scene.CreateObject()->AddComponent<PositionsForceCount>();
    force->source = c->handle<PositionsDef>();
    // Two more than the circle holds, so indices 1066 and 1067 each warn once. The log count
    // matches part of a message, which is why the shorter text finds both.
    force->forceCount = 1068;
    LogCapture log;
    force->Apply();
    EXPECT_EQ(c->cachedPositions.size(), 1066u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Failed to force position index 1066"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Failed to force position index"), 2);

    auto* spiral = Add<PosShapeSpiral>();
    spiral->useCache = true;
    // The limit itself is the first index refused, and the cache stays empty rather than being
    // filled up to it.
    EXPECT_FALSE(At(*spiral, kMaxCachedPositions));
    EXPECT_TRUE(spiral->cachedPositions.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "beyond the cache limit"), 1);

    // Overrides nothing, so the lookup ends in the base class, which must log an error and refuse.
    struct Bare : PositionsDef {};
    auto* bare = Add<Bare>();
    EXPECT_FALSE(At(*bare, 0));
    EXPECT_EQ(
        log.Count(LogLevel::Error, "GetLocalPositionIndexInternal not implemented for this position def"), 1);
}

TEST_F(PositionsTest, TimerResetsTheCacheEveryCooldown) {
    auto* poisson = Add<PosShapePoisson>();
    poisson->SetSettings(6.0f, 2.0f);
    ASSERT_TRUE(At(*poisson, 0));
    auto* timer = scene.CreateObject()->AddComponent<ResetPositionsTimer>();
    timer->cachedPositions = poisson->handle<PositionsDef>();
    timer->cooldown = 1.0f;
    timer->nextUpdateTime = 0.5;
    // A copy, since the reset changes the list in place.
    std::vector<glm::vec3> before = poisson->cachedPositions;
    scene.Frame(0.25);
    EXPECT_EQ(poisson->cachedPositions, before);
    scene.Frame(0.3); // time 0.55: reset, rebuilt at once with new draws
    EXPECT_NE(poisson->cachedPositions, before);
    // The next reset is counted from the frame that did this one, 0.55 + 1 = 1.55, and not from
    // the planned 0.5.
    EXPECT_DOUBLE_EQ(timer->nextUpdateTime, scene.clock().time() + 1.0);
}

TEST_F(PositionsTest, SpawnerPlacesChildrenAtWorldPositions) {
    auto* root = scene.CreateObject("spawner");
    root->transform().SetPosition({100, 0, 0});
    auto* grid = root->AddComponent<PosShapeGrid>();
    grid->def.spacing = 1.0f;
    grid->def.xCount = 2;
    grid->def.yCount = 2;
    auto* spawner = root->AddComponent<SpawnAtPosition>();
    spawner->positions = grid->handle<PositionsDef>();
    spawner->spawnCount = 10;
    int draws = 0;
    // Stands in for a prefab: counts its calls, takes one draw and creates the child under the
    // parent it is given.
    spawner->spawnTemplate = [&](engine::GameObject& parent, Toolkit::Random& random) {
        ++draws;
        random.Next();
        return scene.CreateObject("prop", &parent);
    };
    root->AddComponent<SpawnOnSetup>();
    auto* cont = scene.CreateObject("dynamic");
    // Setup is called on the container, so the spawner must already hang below it.
    root->SetParent(cont);

    Toolkit::Random random(1);
    SpawnOnSetup::Setup(*cont, random);
    ASSERT_EQ(root->children().size(), 10u); // the grid keeps going past its 4 cells
    // Local positions are offset by the root at x = 100: index 0 is (-1, -1), index 3 is column 1,
    // row 1, at the local origin.
    EXPECT_THAT(root->children()[0]->transform().position(), Near(glm::vec3(99, -1, 0)));
    EXPECT_THAT(root->children()[3]->transform().position(), Near(glm::vec3(100, 0, 0)));

    spawner->spawnCount = 3;
    spawner->Spawn(random);
    // Destroyed objects leave the scene only at the flush, so the children are counted after it. A
    // second Spawn replaces the first ten, and the template has then run 10 + 3 times.
    scene.FlushDestroyed();
    EXPECT_EQ(root->children().size(), 3u);
    EXPECT_EQ(draws, 13);
    spawner->Clean();
    scene.FlushDestroyed();
    EXPECT_TRUE(root->children().empty());

    auto* display = root->AddComponent<PositionsDisplay>();
    display->source = grid->handle<PositionsDef>();
    display->displayMax = 4;
    auto pts = display->Points();
    ASSERT_EQ(pts.size(), 4u);
    // The colours run from red at the first point to blue at the last one shown.
    EXPECT_EQ(pts.front().color, glm::vec3(1, 0, 0));
    EXPECT_EQ(pts.back().color, glm::vec3(0, 0, 1));
}

} // namespace
} // namespace VARN::Positions

/*
 * Checks rays, sphere casts and overlap queries against a fixed row of shapes, then collider
 * shapes on their own. The fixture places its objects at known distances along +Z, so expected
 * hits follow from position minus half size, and for sphere casts minus the cast radius as well.
 * Queries are made right after changing objects, without running a frame, and so must see the
 * current state. Bad input is expected to yield no hit and a limited number of warnings, counted
 * through LogCapture.
 */
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using namespace engine;

constexpr int kWall = 8;
constexpr int kZombie = 9;

// Along +Z from the origin: a trigger at 3, a box wall at 5 (layer kWall), a sphere at 10
// (kZombie), a capsule at 15 (Default) and a rotated box off to the side.
class QueryScene : public ::testing::Test {
protected:
    Scene scene;
    PhysicsWorld& world = PhysicsWorld::Get(scene);

    GameObject* Add(const std::string& name, glm::vec3 pos, int layer) {
        GameObject* go = scene.CreateObject(name);
        go->transform().SetPosition(pos);
        go->SetLayer(layer);
        return go;
    }

    // Creation order matters: the overlap test expects the trigger before the wall. Nearest
    // surfaces along the ray are at 3 - 0.25 = 2.75, 5 - 0.5 = 4.5, 10 - 1 = 9 and 14.5.
    void SetUp() override {
        Add("trigger", {0, 0, 3}, kLayerDefault)
            ->AddComponent<BoxCollider>(BoxColliderDef{.size = {2, 2, 0.5f}, .isTrigger = true});
        Add("wall", {0, 0, 5}, kWall)->AddComponent<BoxCollider>(BoxColliderDef{.size = {2, 2, 1}});
        Add("zombie", {0, 0, 10}, kZombie)->AddComponent<SphereCollider>(SphereColliderDef{.radius = 1});
        // Lying along X so the ray meets its side: nearest surface at z = 15 - 0.5.
        Add("capsule", {0, 0, 15}, kLayerDefault)
            ->AddComponent<CapsuleCollider>(CapsuleColliderDef{.radius = 0.5f, .height = 3, .direction = 0});
    }
};

// Gives a readable name for a hit without an object, so a failed comparison prints text instead of
// dereferencing null.
std::string NameOf(const RaycastHit& h) {
    return h.gameObject() ? h.gameObject()->name() : "none";
}

TEST_F(QueryScene, EachQueryFindsTheNearestAllowedHit) {
    const LayerMask all = kAllLayers;
    const LayerMask noWall = ~LayerBit(kWall);
    const LayerMask zombiesOnly = LayerBit(kZombie);
    struct Case {
        const char* what;
        LayerMask mask;
        QueryTriggers triggers;
        float radius; // 0: ray
        const char* expected;
        float distance;
    };
    // Distances for the sphere rows are how far the centre travels: the wall at 4.5 is touched by
    // a 0.5 sphere after 4.0, the zombie at 9 after 8.5 and the trigger at 2.75 after 2.25.
    const Case cases[] = {
        {"ray, everything, triggers", all, QueryTriggers::Collide, 0, "trigger", 2.75f},
        {"ray, everything, no triggers", all, QueryTriggers::Ignore, 0, "wall", 4.5f},
        {"ray, global setting sees triggers", all, QueryTriggers::UseGlobal, 0, "trigger", 2.75f},
        {"ray, wall masked out", noWall, QueryTriggers::Ignore, 0, "zombie", 9.0f},
        {"ray, zombies only", zombiesOnly, QueryTriggers::Collide, 0, "zombie", 9.0f},
        {"ray, default layer only", LayerBit(kLayerDefault), QueryTriggers::Ignore, 0, "capsule", 14.5f},
        {"sphere, everything, no triggers", all, QueryTriggers::Ignore, 0.5f, "wall", 4.0f},
        {"sphere, wall masked out", noWall, QueryTriggers::Ignore, 0.5f, "zombie", 8.5f},
        {"sphere, triggers", all, QueryTriggers::Collide, 0.5f, "trigger", 2.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found =
            c.radius > 0 ? world.SphereCast({0, 0, 0}, c.radius, {0, 0, 1}, hit, 100.0f, c.mask, c.triggers)
                         : world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.mask, c.triggers);
        ASSERT_TRUE(found);
        EXPECT_EQ(NameOf(hit), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        // The hit point lies on the surface, so in a sphere cast it is one radius beyond the
        // distance (4.5 against 4.0); the tolerance grows by the radius to cover this.
        EXPECT_NEAR(hit.point.z, c.distance, 0.02f + c.radius);
        EXPECT_NEAR(hit.normal.z, -1.0f, 0.02f);
    }
}

TEST_F(QueryScene, RaysStopAtTheirLengthAndMissWhatIsBehindOrBeside) {
    RaycastHit hit;
    // Four units end short of the wall at 4.5, and the nearer trigger is ignored.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f, kAllLayers, QueryTriggers::Ignore));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}, hit));
    // At x = 5 the ray passes beside everything: the wall reaches x = 1 and the capsule, the
    // widest shape, x = 1.5.
    EXPECT_FALSE(world.Raycast({5, 0, 0}, {0, 0, 1}, hit));
    // A ray that starts inside a shape does not report it.
    ASSERT_TRUE(world.Raycast({0, 0, 10}, {0, 0, 1}, hit, 100.0f, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(NameOf(hit), "capsule");
    // Unnormalised directions are fine.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 7}, hit, 100.0f, kAllLayers, QueryTriggers::Ignore));
    // The distance is in world units, not multiples of the direction's length, so a direction of
    // length 7 still gives 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(QueryScene, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    Add("hidden", {0, 0, 1}, NameToLayer("Ignore Raycast"))
        ->AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.3f});
    RaycastHit hit;
    // No mask is passed, so the default one applies and skips the hidden sphere, although it is
    // the nearest shape.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(NameOf(hit), "trigger");
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kAllLayers));
    EXPECT_EQ(NameOf(hit), "hidden");
    EXPECT_EQ(GetMask({"Default", "Ignore Raycast"}), LayerBit(0) | LayerBit(2));
}

TEST_F(QueryScene, RaycastAllAndNonAllocSortByDistanceAndFillAtMostTheBuffer) {
    std::vector<RaycastHit> all;
    world.RaycastAll({0, 0, 0}, {0, 0, 1}, all, 100.0f, kAllLayers, QueryTriggers::Collide);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(NameOf(all[0]), "trigger");
    EXPECT_EQ(NameOf(all[1]), "wall");
    EXPECT_EQ(NameOf(all[2]), "zombie");
    EXPECT_EQ(NameOf(all[3]), "capsule");

    // Smaller than the three shapes that match, so the query has to keep the two nearest rather
    // than the first two it comes across.
    std::array<RaycastHit, 2> small;
    ASSERT_EQ(world.RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, small, 100.0f, kAllLayers, QueryTriggers::Ignore),
              2);
    EXPECT_EQ(NameOf(small[0]), "wall");
    EXPECT_EQ(NameOf(small[1]), "zombie");

    std::array<RaycastHit, 8> big;
    ASSERT_EQ(world.RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, big, 100.0f, kAllLayers, QueryTriggers::Collide),
              4);
    // Only the first four entries were filled; the returned count, not the buffer's size, bounds
    // the valid part.
    for (int i = 1; i < 4; ++i) {
        EXPECT_LE(big[i - 1].distance, big[i].distance);
    }
    // Shooting from the far end reverses the order.
    ASSERT_EQ(world.RaycastNonAlloc({0, 0, 30}, {0, 0, -1}, small, 100.0f, kAllLayers, QueryTriggers::Ignore),
              2);
    EXPECT_EQ(NameOf(small[0]), "capsule");
    EXPECT_EQ(NameOf(small[1]), "zombie");
    // An empty buffer is allowed and simply yields zero hits.
    EXPECT_EQ(world.RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, std::span<RaycastHit>{}, 100.0f), 0);
}

TEST_F(QueryScene, SphereCastAllReportsStartOverlapsFirst) {
    std::vector<RaycastHit> hits;
    // The sphere starts with its front at 4.2 + 0.5 = 4.7, already inside the wall that begins at
    // 4.5.
    world.SphereCastAll({0, 0, 4.2f}, 0.5f, {0, 0, 1}, hits, 100.0f, kAllLayers, QueryTriggers::Ignore);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(NameOf(hits[0]), "wall");
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(NameOf(hits[1]), "zombie");
    EXPECT_EQ(NameOf(hits[2]), "capsule");
    RaycastHit hit;
    // The single-hit form treats the same start differently from SphereCastAll: it passes over the
    // overlapped wall and goes on to the next shape.
    ASSERT_TRUE(
        world.SphereCast({0, 0, 4.2f}, 0.5f, {0, 0, 1}, hit, 100.0f, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(NameOf(hit), "zombie") << "a shape overlapped at the start is not a cast hit";
}

TEST_F(QueryScene, OverlapSphereFindsTouchingShapesInCreationOrder) {
    std::vector<Collider*> found;
    // Reaches the trigger (ends at 3.25) and the wall (starts at 4.5), not the zombie.
    world.OverlapSphere({0, 0, 4}, 0.8f, found, kAllLayers, QueryTriggers::Collide);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject().name(), "trigger");
    EXPECT_EQ(found[1]->gameObject().name(), "wall");
    world.OverlapSphere({0, 0, 4}, 0.8f, found, kAllLayers, QueryTriggers::Ignore);
    // The vector held two entries before this call, so a size of one shows that results replace
    // the old content instead of being appended.
    ASSERT_EQ(found.size(), 1u);
    // A box corner: the sphere's bounds overlap but the sphere itself does not.
    world.OverlapSphere({1.5f, 1.5f, 4.0f}, 0.6f, found, kAllLayers, QueryTriggers::Ignore);
    // The nearest point of the wall is its corner (1, 1, 4.5), about 0.87 from the sphere's centre
    // and so beyond its 0.6 radius.
    EXPECT_TRUE(found.empty());
    // Capsule side, masks, and the fixed-size form.
    std::array<Collider*, 1> one{};
    // The capsule lies along X and ends at 3 / 2 = 1.5; the sphere reaches back from 1.7 to 1.4.
    EXPECT_EQ(world.OverlapSphereNonAlloc({1.7f, 0, 15}, 0.3f, one), 1);
    EXPECT_EQ(one[0]->gameObject().name(), "capsule");
    EXPECT_EQ(world.OverlapSphereNonAlloc({1.7f, 0, 15}, 0.3f, one, LayerBit(kZombie)), 0);
    // The zombie ends at z = 11. A sphere at 11.2 reaches back to 10.9 and touches it, while one
    // at 12 stops at 11.7.
    EXPECT_TRUE(world.CheckSphere({0, 0, 11.2f}, 0.3f));
    EXPECT_FALSE(world.CheckSphere({0, 0, 12.0f}, 0.3f));
}

TEST_F(QueryScene, MovedAndDisabledCollidersAreSeenAtOnce) {
    GameObject* wall = scene.Find("wall");
    // No frame runs between this move and the raycast, so the query itself has to pick up the new
    // pose: 6 - 0.5 = 5.5.
    wall->transform().SetPosition({0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kAllLayers, QueryTriggers::Ignore));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(NameOf(hit), "zombie");
    wall->GetComponent<BoxCollider>()->SetEnabled(true);
    scene.Find("zombie")->SetActive(false);
    // The wall's collider was enabled again above, so it is the inactive object that hides it this
    // time.
    wall->SetActive(false);
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(NameOf(hit), "capsule");
    // Rotated and scaled shapes.
    wall->SetActive(true);
    // Scaling Z by 4 makes the box 4 deep, which brings its near face to 6 - 2 = 4.
    wall->transform().SetLocalScale({1, 1, 4});
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerBit(kWall)));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    wall->transform().SetLocalScale({1, 1, 1});
    wall->transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerBit(kWall)));
    // Turned by 45 degrees, the face 0.5 from the centre is met at a slant, 0.5 / cos(45) = 0.707
    // before the centre.
    EXPECT_NEAR(hit.distance, 6.0f - std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-3f);
}

TEST_F(QueryScene, BadQueriesAnswerNoHitAndWarnOnce) {
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastHit hit;
    std::array<RaycastHit, 4> buf;
    std::vector<Collider*> found;
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kNoLayers));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 0.0f));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, -3.0f));
    // Counted before the first NaN query, so it covers just the four ordinary cases above.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "an empty mask or a zero-length ray is ordinary";
    EXPECT_FALSE(world.Raycast({nan, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, nan, 1}, hit));
    EXPECT_EQ(world.RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buf, nan), 0);
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, nan, {0, 0, 1}, hit));
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, -1.0f, {0, 0, 1}, hit));
    world.OverlapSphere({0, 0, 5}, nan, found);
    EXPECT_TRUE(found.empty());
    world.OverlapSphere({nan, 0, 5}, 1.0f, found);
    EXPECT_TRUE(found.empty());
    // Six of the calls above carry a NaN, yet they share a single warning. The negative radius is
    // refused too, but adds nothing to this count.
    EXPECT_EQ(log.Count(LogLevel::Warning, "non-finite"), 1);
}

TEST(PhysicsShapes, BrokenShapesStayOutOfTheWorldWithOneWarning) {
    LogCapture log;
    Scene scene;
    PhysicsWorld& world = PhysicsWorld::Get(scene);
    GameObject* go = scene.CreateObject("flat");
    go->transform().SetPosition({0, 0, 5});
    auto* box = go->AddComponent<BoxCollider>(BoxColliderDef{.size = {1, 0, 1}});
    auto* sphere = scene.CreateObject("minus")->AddComponent<SphereCollider>(SphereColliderDef{.radius = -1});
    GameObject* lost = scene.CreateObject("lost");
    // Set before the collider is added, so the shape is already unusable when it would first enter
    // the world.
    lost->transform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    lost->AddComponent<SphereCollider>();
    EXPECT_FALSE(box->inWorld());
    EXPECT_FALSE(sphere->inWorld());
    EXPECT_EQ(world.colliderCount(), 0u);
    box->SetSize({1, 0, 2}); // still broken: no second warning
    // The warnings name the object, which lets each broken shape be counted separately.
    EXPECT_EQ(log.Count(LogLevel::Warning, "flat"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "minus"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "lost"), 1);
    RaycastHit hit;
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // A valid size brings the collider into the world right away, without adding it again or
    // running a frame.
    box->SetSize({1, 1, 1});
    EXPECT_TRUE(box->inWorld());
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    scene.Frame(1.0 / 60.0); // stepping with the broken ones around is fine
}

TEST(PhysicsShapes, MeshesAnswerRaysAndOverlaps) {
    Scene scene;
    PhysicsWorld& world = PhysicsWorld::Get(scene);
    auto quad = std::make_shared<MeshData>();
    quad->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    // Two triangles sharing the diagonal from vertex 0 to vertex 2. For this order the cross
    // product of the edges points to -Y, while the hit normal expected below is +Y, facing the
    // ray.
    quad->indices = {0, 1, 2, 0, 2, 3};
    GameObject* floor = scene.CreateObject("floor");
    floor->transform().SetPosition({0, -2, 0});
    floor->AddComponent<MeshCollider>(quad);
    RaycastHit hit;
    // The ray meets the quad exactly on the shared diagonal, so it must not slip between the two
    // triangles.
    ASSERT_TRUE(world.Raycast({0.5f, 0, 0.5f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(world.Raycast({1.5f, 0, 0}, {0, -1, 0}, hit));
    // The plane is at y = -2: this centre is 0.3 above it, within the 0.5 radius, and the next one
    // is 0.7 above.
    EXPECT_TRUE(world.CheckSphere({0, -1.7f, 0}, 0.5f));
    EXPECT_FALSE(world.CheckSphere({0, -1.3f, 0}, 0.5f));
    ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.5f, {0, -1, 0}, hit));
    // The cast ends when the centre is one radius above the plane, 2 - 0.5 = 1.5.
    EXPECT_NEAR(hit.distance, 1.5f, 0.02f);
    const Bounds b = floor->GetComponent<MeshCollider>()->bounds();
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.center.y, -2.0f, 1e-5f);
}

TEST(PhysicsShapes, BoundsAndClosestPointFollowTheShape) {
    Scene scene;
    GameObject* go = scene.CreateObject("c");
    go->transform().SetPosition({1, 2, 3});
    auto* cap = go->AddComponent<CapsuleCollider>(
        CapsuleColliderDef{.center = {0, 1, 0}, .radius = 0.5f, .height = 2});
    // Bounds are in world space: the centre's height is 2 + 1 = 3. The height of 2 includes the
    // round caps, hence a vertical extent of 1.
    const Bounds b = cap->bounds();
    EXPECT_NEAR(b.center.y, 3.0f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    // The query point is level with the capsule's centre, so the nearest surface point is one
    // radius out along X, at 1 + 0.5.
    const glm::vec3 p = cap->ClosestPoint({5, 3, 3});
    EXPECT_NEAR(p.x, 1.5f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    const glm::vec3 inside{1, 3, 3};
    // A point inside the shape comes back unchanged rather than being moved to the surface.
    EXPECT_EQ(cap->ClosestPoint(inside), inside);
}

} // namespace

// Objects that leave the world and come back (pooled bullets, zombie body parts switched by
// display mode) reuse their Bullet objects; coming back must look exactly like being new.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr double kStep = 1.0 / 60.0;

// Appends each trigger event to the test's vector in arrival order, so a test can check the order
// as well as the count. The vector is borrowed, not owned.
struct Enters : Component {
    std::vector<std::string>* out;
    explicit Enters(std::vector<std::string>* o) : out(o) {}
    void OnTriggerEnter(Collider& other) override { out->push_back("enter " + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { out->push_back("exit " + other.gameObject().name()); }
};

// Casts along +z for up to 100 units. A miss gives -1, which no hit can return because distances
// are not negative.
float RayDistance(Scene& scene, glm::vec3 from) {
    RaycastHit hit;
    return PhysicsWorld::Get(scene).Raycast(from, {0, 0, 1}, hit, 100.0f) ? hit.distance : -1.0f;
}

TEST(PhysicsReuse, ParkedCollidersAreInvisibleAndComeBackWhereAndHowTheyAreNow) {
    Scene scene;
    GameObject* box = scene.CreateObject("box");
    box->transform().SetPosition({0, 0, 10});
    auto* collider = box->AddComponent<BoxCollider>(BoxColliderDef{.size = {2, 2, 2}});
    // The front face is half the depth before the centre: 10 - 2 / 2 = 9.
    EXPECT_FLOAT_EQ(RayDistance(scene, {0, 0, 0}), 9.0f);

    box->SetActive(false);
    EXPECT_EQ(RayDistance(scene, {0, 0, 0}), -1.0f);
    std::vector<Collider*> found;
    PhysicsWorld::Get(scene).OverlapSphere({0, 0, 10}, 3.0f, found);
    EXPECT_TRUE(found.empty());
    // Parked entries do not count here; the collider component still exists, but the world holds
    // nothing active.
    EXPECT_EQ(PhysicsWorld::Get(scene).colliderCount(), 0u);

    // Moved and resized while away: the reused entry must not keep the old pose or shape.
    box->transform().SetPosition({0, 0, 20});
    collider->SetSize({4, 4, 4});
    box->SetActive(true);
    // 20 - 4 / 2 = 18. A stale size would give 19 and a stale pose 8, so the number tells which
    // one was kept. No frame runs before the ray, so reactivation itself must apply both.
    EXPECT_FLOAT_EQ(RayDistance(scene, {0, 0, 0}), 18.0f);
    EXPECT_EQ(PhysicsWorld::Get(scene).colliderCount(), 1u);

    // Same shape again, several round trips: always where the transform says.
    for (float z : {30.0f, 12.0f, 25.0f}) {
        box->SetActive(false);
        box->transform().SetPosition({0, 0, z});
        box->SetActive(true);
        scene.Frame(kStep);
        // The half depth stays 2, so the expected hits are 28, 10 and 23. Here a frame runs first,
        // which must not move the box back.
        EXPECT_FLOAT_EQ(RayDistance(scene, {0, 0, 0}), z - 2.0f);
    }
}

TEST(PhysicsReuse, ARecycledBodyFallsAgainAndItsTriggerFiresAgain) {
    Scene scene;
    std::vector<std::string> log;
    GameObject* zone = scene.CreateObject("zone");
    zone->transform().SetPosition({0, 0, 0});
    zone->AddComponent<BoxCollider>(BoxColliderDef{.size = {4, 4, 4}, .isTrigger = true});
    zone->AddComponent<Enters>(&log);

    GameObject* ball = scene.CreateObject("ball");
    ball->transform().SetPosition({0, 0, 0});
    ball->AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.2f});
    auto* rb = ball->AddComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
    scene.Frame(kStep);
    scene.Frame(kStep);
    // Two frames inside the zone give one enter; staying inside does not repeat it.
    EXPECT_EQ(log, std::vector<std::string>{"enter ball"});

    // Parked outside the zone, brought back inside: a fresh entry would enter again.
    ball->SetActive(false);
    ball->transform().SetPosition({10, 0, 0});
    // This frame steps the world while the ball is out of it.
    scene.Frame(kStep);
    ball->transform().SetPosition({0, 0, 0});
    ball->SetActive(true);
    // Gravity is off, so this velocity is the only thing that can move the ball.
    rb->SetVelocity({0, -3, 0});
    // 30 frames are 0.5 s, so at 3 units per second the ball ends near y = -1.5, well past the -1
    // checked below.
    for (int i = 0; i < 30; ++i) {
        scene.Frame(kStep);
    }
    EXPECT_LT(ball->transform().position().y, -1.0f) << "the reused body must be simulated again";
    // Must stop the test here if the second entry is missing, since log[1] would then read past
    // the end.
    ASSERT_GE(log.size(), 2u);
    // The second enter follows the first directly, so parking the ball logs no exit in between.
    EXPECT_EQ(log[1], "enter ball");
    EXPECT_EQ(PhysicsWorld::Get(scene).bodyCount(), 1u);
}

TEST(PhysicsReuse, ShapesThatKeepChangingKeepOnlyAFewParkedEntries) {
    Scene scene;
    GameObject* box = scene.CreateObject("box");
    box->transform().SetPosition({0, 0, 10});
    auto* collider = box->AddComponent<BoxCollider>(BoxColliderDef{.size = {1, 1, 1}});
    for (int i = 1; i <= 100; ++i) {
        // Sizes run from 1.01 to 2.00, a different shape on each pass, so no parked entry fits the
        // next size.
        collider->SetSize(glm::vec3(1.0f + 0.01f * static_cast<float>(i)));
    }
    EXPECT_LE(PhysicsWorld::Get(scene).parkedCount(), 6u);
    // The last size is 2, so the front face is at 9; the limit on parked entries must not cost the
    // box its current shape.
    EXPECT_FLOAT_EQ(RayDistance(scene, {0, 0, 0}), 10.0f - 1.0f);
}

TEST(PhysicsReuse, DestroyingAParkedObjectFreesItsEntries) {
    Scene scene;
    GameObject* a = scene.CreateObject("a");
    a->transform().SetPosition({0, 0, 5});
    a->AddComponent<SphereCollider>(SphereColliderDef{.radius = 1.0f});
    a->AddComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
    a->SetActive(false);
    scene.Destroy(a);
    scene.Frame(kStep);
    // A new object, likely at the same address, must get its own shape, not the old one.
    GameObject* b = scene.CreateObject("b");
    b->transform().SetPosition({0, 0, 5});
    b->AddComponent<SphereCollider>(SphereColliderDef{.radius = 2.0f});
    b->AddComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
    EXPECT_EQ(PhysicsWorld::Get(scene).parkedCount(), 1u) << "only b's own, from adding its body";
    // 5 - 2 = 3; a's leftover radius of 1 would give 4.
    EXPECT_FLOAT_EQ(RayDistance(scene, {0, 0, 0}), 3.0f);
    EXPECT_EQ(PhysicsWorld::Get(scene).colliderCount(), 1u);
}

} // namespace

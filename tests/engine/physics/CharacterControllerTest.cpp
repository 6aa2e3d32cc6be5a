/*
 * Walks a CharacterController through small scenes built from boxes and checks where its feet end
 * up, whether it is grounded and which sides it touched. Each frame of Walk picks a fall speed
 * from the current grounded state, moves the controller and then runs one scene frame. The fall
 * speed lives in the fixture and carries over between Walk calls, so tests that teleport the
 * player run a few still frames before walking on.
 */
#include "engine/physics/CharacterController.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kGravity = -9.81f;

// A floor at y = 0 and a walker standing on it at the origin (capsule 2 m tall, radius 0.4,
// its feet at the object's origin).
class Walker : public ::testing::Test {
protected:
    Scene scene;
    // Must stay below scene: members initialise in declaration order and this reference is
    // obtained from it.
    PhysicsWorld& world = PhysicsWorld::Get(scene);
    GameObject* player = nullptr;
    CharacterController* cc = nullptr;
    float fallSpeed = 0.0f;

    void SetUp() override {
        Box("floor", {0, -0.5f, 0}, {60, 1, 60});
        player = scene.CreateObject("player");
        cc = player->AddComponent<CharacterController>(CharacterControllerDef{
            .center = {0, 1, 0}, .radius = 0.4f, .height = 2.0f, .slopeLimit = 45, .stepOffset = 0.35f});
        player->transform().SetPosition({0, 0.05f, 0});
        Walk({0, 0, 0}, 10);
    }

    GameObject* Box(const char* name, glm::vec3 pos, glm::vec3 size, glm::quat rot = {1, 0, 0, 0}) {
        GameObject* go = scene.CreateObject(name);
        go->transform().SetPositionAndRotation(pos, rot);
        go->AddComponent<BoxCollider>(BoxColliderDef{.size = size});
        return go;
    }

    // Walks at `velocity` (horizontal) for `frames` fixed frames, with gravity as a game applies it.
    void Walk(glm::vec3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The constant -1 m/s keeps pressing the capsule onto the ground so contact is found
            // again each frame; in the air each frame adds -9.81 / 60, about -0.16 m/s.
            fallSpeed = cc->isGrounded() ? -1.0f : fallSpeed + kGravity * kDt;
            cc->Move(glm::vec3(velocity.x, fallSpeed, velocity.z) * kDt);
            scene.Frame(kDt);
        }
    }

    glm::vec3 feet() const { return player->transform().position(); }
};

TEST_F(Walker, StandsOnTheFloor) {
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, 0.05f);
    EXPECT_TRUE(cc->collisionFlags() & CollisionFlags::Below);
}

TEST_F(Walker, WalksUpAStepButNotOverATallerOne) {
    Box("step", {0, 0.15f, 4}, {4, 0.3f, 4});
    // The step's front is at z = 2 and its top at 0.3, under the 0.35 stepOffset, so 4 m/s for one
    // second gets past z = 3.
    Walk({0, 0, 4}, 60);
    EXPECT_GT(feet().z, 3.0f);
    EXPECT_NEAR(feet().y, 0.3f, 0.06f);
    EXPECT_TRUE(cc->isGrounded());

    Box("ledge", {0, 0.5f, 7}, {4, 1.0f, 2}); // 0.7 m above the step top: more than the offset
    Walk({0, 0, 4}, 60);
    EXPECT_LT(feet().z, 6.0f - 0.39f);
    EXPECT_NEAR(feet().y, 0.3f, 0.06f);
}

TEST_F(Walker, StopsAtAWallAndSlidesAlongIt) {
    Box("wall", {0, 2, 3}, {20, 4, 1});
    Walk({0, 0, 5}, 60);
    // The wall's near face is at 3 - 0.5 = 2.5, and the capsule's axis stops one radius before it.
    const float stopZ = 2.5f - 0.4f;
    EXPECT_LT(feet().z, stopZ + 1e-3f);
    EXPECT_GT(feet().z, stopZ - 0.1f);
    EXPECT_TRUE(cc->collisionFlags() & CollisionFlags::Sides);
    const float x0 = feet().x;
    Walk({3, 0, 3}, 60); // diagonal into the wall: keeps the sideways part
    EXPECT_GT(feet().x - x0, 2.5f);
    EXPECT_LT(feet().z, stopZ + 1e-3f);
}

TEST_F(Walker, NeverTunnelsThroughAThinWallAtSprintSpeed) {
    Box("thin", {0, 2, 2}, {20, 4, 0.05f});
    // At 300 m/s one frame covers 5 m, a hundred times the wall's thickness, so checking only the
    // end position of a move would miss the wall.
    for (float speed : {10.0f, 60.0f, 300.0f}) {
        player->transform().SetPosition({0, 0.05f, 0});
        Walk({0, 0, 0}, 5);
        Walk({0, 0, speed}, 30);
        EXPECT_LT(feet().z, 2.0f - 0.4f) << speed;
    }
}

TEST_F(Walker, StaysGroundedOnAWalkableSlopeAndSlidesOffASteepOne) {
    // A negative angle about X raises the +Z end, so walking towards +Z goes uphill; 25 degrees is
    // under the slopeLimit of 45, and the 65 used further down is over it.
    const glm::quat gentle = glm::angleAxis(glm::radians(-25.0f), glm::vec3(1, 0, 0));
    Box("ramp", {0, 0, 5}, {6, 0.2f, 14}, gentle);
    Walk({0, 0, 3}, 150);
    EXPECT_GT(feet().y, 1.0f) << "climbed the ramp";
    EXPECT_TRUE(cc->isGrounded());
    Walk({0, 0, -3}, 40);
    EXPECT_TRUE(cc->isGrounded()) << "walking down keeps contact";

    player->transform().SetPosition({20, 0.05f, 0});
    Walk({0, 0, 0}, 5);
    const glm::quat steep = glm::angleAxis(glm::radians(-65.0f), glm::vec3(1, 0, 0));
    Box("cliff", {20, 0, 4}, {6, 0.2f, 10}, steep);
    Walk({0, 0, 3}, 120);
    EXPECT_LT(feet().y, 0.8f) << "cannot walk up a slope steeper than the limit";
}

TEST_F(Walker, FallsOffAnEdge) {
    player->transform().SetPosition({0, 5.05f, 0});
    Box("platform", {0, 4.5f, 0}, {2, 1, 2});
    Walk({0, 0, 0}, 10);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet().y, 5.0f, 0.06f);
    // 40 frames at 3 m/s ask for 2 m, past the platform's edge at z = 1.
    Walk({0, 0, 3}, 40);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(feet().y, 4.5f);
    Walk({0, 0, 0}, 90);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, 0.06f);
}

TEST_F(Walker, PushesNoBodyAndIsBlockedByIt) {
    GameObject* crate = Box("crate", {0, 0.5f, 2}, {1, 1, 1});
    crate->AddComponent<Rigidbody>(RigidbodyDef{.mass = 5});
    // Lets the crate settle before its pose is recorded, so settling does not count as being
    // pushed.
    Walk({0, 0, 0}, 30);
    const glm::vec3 before = crate->transform().position();
    Walk({0, 0, 4}, 60);
    EXPECT_NEAR(glm::length(crate->transform().position() - before), 0.0f, 0.02f);
    EXPECT_LT(feet().z, 1.5f - 0.4f + 1e-3f);
}

TEST_F(Walker, QueriesAndTriggersSeeTheController) {
    int entered = 0;
    struct Counter : Component {
        int* n;
        explicit Counter(int* c) : n(c) {}
        void OnTriggerEnter(Collider&) override { ++*n; }
    };
    GameObject* zone = scene.CreateObject("zone");
    zone->transform().SetPosition({0, 1, 4});
    zone->AddComponent<BoxCollider>(BoxColliderDef{.size = {4, 2, 2}, .isTrigger = true});
    zone->AddComponent<Counter>(&entered);
    // 3 m of walking brings the feet to about z = 3, where the zone begins.
    Walk({0, 0, 4}, 45);
    EXPECT_EQ(entered, 1);
    RaycastHit hit;
    // Shoots back at the player from 5 m ahead; the zone lies between them, hence triggers are
    // ignored.
    ASSERT_TRUE(world.Raycast(feet() + glm::vec3(0, 1, 5), {0, 0, -1}, hit, 10.0f, kAllLayers,
                              QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject(), player);
    LogCapture log;
    EXPECT_EQ(cc->Move({NAN, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(log.Count(LogLevel::Warning, "non-finite"), 1);
}

} // namespace

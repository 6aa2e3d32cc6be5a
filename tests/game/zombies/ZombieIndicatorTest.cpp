#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/zombies/ZombieIndicatorGroups.h"
#include "game/zombies/ZombieIndicatorManager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace horde::test {
namespace {

constexpr int kZombieLayer = 9;

// A camera at the origin looking along +Z (optionally turned about Y), the detector on the
// same spot, and zombies as sphere colliders on their own layer.
class ZombieIndicatorTest : public ::testing::Test {
protected:
    ZombieIndicatorTest() {
        engine::GameObject* camGo = scene.CreateObject("Camera");
        camGo->AddComponent<engine::render::Camera>();
        camera = &camGo->transform();
        detector = scene.CreateObject("Player")->AddComponent<ZombieIndicatorManager>();
        detector->zombieLayer = engine::LayerBit(kZombieLayer);
        sub = detector->onZombiesDetected.Subscribe([this](const std::vector<ZombieDirection>& g, float r) {
            groups = g;
            radius = r;
            ++raised;
        });
    }
    // A zombie at `distance` metres in the horizontal direction `degrees` from +Z toward +X.
    void AddZombie(float degrees, float distance, float height = 0.0f) {
        const float a = glm::radians(degrees);
        engine::GameObject* z = scene.CreateObject("Zombie");
        z->SetLayer(kZombieLayer);
        z->transform().SetPosition({std::sin(a) * distance, height, std::cos(a) * distance});
        z->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.3f});
    }
    void Detect() { scene.Frame(1.0 / 60.0); }

    engine::Scene scene;
    engine::Transform* camera = nullptr;
    ZombieIndicatorManager* detector = nullptr;
    std::vector<ZombieDirection> groups;
    float radius = -1.0f;
    int raised = 0;
    engine::Subscription sub;
};

TEST_F(ZombieIndicatorTest, AZombieStraightBehindGivesOneBackwardGroup) {
    AddZombie(180.0f, 15.0f, 1.5f); // height counts in the distance, not the direction
    Detect();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_NEAR(groups[0].direction.x, 0.0f, 1e-4f);
    EXPECT_NEAR(groups[0].direction.y, -1.0f, 1e-4f);
    EXPECT_NEAR(groups[0].distance, std::sqrt(15.0f * 15.0f + 1.5f * 1.5f), 1e-3f);
    EXPECT_FLOAT_EQ(radius, 30.0f);
}

TEST_F(ZombieIndicatorTest, DirectionsCloserThanTheGroupingAngleMerge) {
    // Behind-left at 10 degrees apart: one group; a third at 20 degrees from the first: its own.
    AddZombie(-130.0f, 10.0f);
    AddZombie(-140.0f, 20.0f);
    AddZombie(-150.0f, 12.0f);
    Detect();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_NEAR(groups[0].distance, 15.0f, 1e-2f);
    // The merged direction is the normalised sum: halfway between the two.
    const glm::vec2 mid(std::sin(glm::radians(-135.0f)), std::cos(glm::radians(-135.0f)));
    EXPECT_NEAR(groups[0].direction.x, mid.x, 1e-3f);
    EXPECT_NEAR(groups[0].direction.y, mid.y, 1e-3f);
    EXPECT_NEAR(groups[1].distance, 12.0f, 1e-2f);
}

TEST_F(ZombieIndicatorTest, OnlyZombiesBehindTheCameraAndWithinTheRadiusCount) {
    AddZombie(0.0f, 5.0f);    // in front
    AddZombie(60.0f, 5.0f);   // in front, to the side
    AddZombie(180.0f, 35.0f); // behind, too far
    AddZombie(95.0f, 8.0f);   // beside, slightly behind
    Detect();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_GT(groups[0].direction.x, 0.99f); // to the right
    EXPECT_LT(groups[0].direction.y, 0.0f);
    EXPECT_EQ(raised, 1);
}

TEST_F(ZombieIndicatorTest, DirectionsFollowTheCameraNotTheWorld) {
    camera->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))); // looks along +X
    AddZombie(0.0f, 10.0f);   // world +Z: to the camera's left, not behind
    AddZombie(-90.0f, 10.0f); // world -X: straight behind
    Detect();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_NEAR(groups[0].direction.y, -1.0f, 1e-3f);
}

TEST_F(ZombieIndicatorTest, NothingBehindStillNotifiesWithAnEmptyList) {
    AddZombie(0.0f, 5.0f);
    Detect();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(groups.empty());
}

// Grouping on its own: a zero direction is within any angle of anything.
TEST(ZombieIndicatorGroups, ZeroDirectionsJoinTheFirstGroup) {
    std::vector<ZombieDirection> entries{{{0, 0}, 2.0f}, {{1, 0}, 4.0f}, {{0, -1}, 6.0f}};
    std::vector<ZombieDirection> out;
    GroupDirections(entries, 15.0f, out);
    // The zero reference takes everything: one group, the sum's direction.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].distance, 4.0f, 1e-5f);
    EXPECT_NEAR(out[0].direction.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_TRUE(entries.empty());
}

// Arrow placement on a 1080 x 1920 screen with the default look.
struct ArrowCase {
    const char* name;
    glm::vec2 direction;
    float distance;
    glm::vec2 position;
    float rotation;
    float size;
};

class ArrowPlacementCases : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowPlacementCases, PlacesRotatesAndSizes) {
    const ArrowCase& c = GetParam();
    const ArrowPlacement a = PlaceArrow({c.direction, c.distance}, 30.0f, 1080, 1920, ArrowLook{});
    EXPECT_NEAR(a.position.x, c.position.x, 1e-2f);
    EXPECT_NEAR(a.position.y, c.position.y, 1e-2f);
    EXPECT_NEAR(std::remainder(a.rotationDegrees - c.rotation, 360.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(a.size, c.size, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Screen, ArrowPlacementCases,
    ::testing::Values(
        // Straight behind at 15 m: (W/2, H/4), pointing down, size 75.
        ArrowCase{"behind", {0, -1}, 15.0f, {540, 480}, 180.0f, 75.0f},
        // Straight to the right: on the centre line's side, just under the middle, pointing right.
        ArrowCase{
            "right", {1, 0}, 0.0f, {1020, 950}, glm::degrees(std::atan2(-10.0f, 480.0f)) - 90.0f, 100.0f},
        // Behind-left: clamped into the lower half, toward the lower left.
        ArrowCase{"behindLeft",
                  {-std::sqrt(0.5f), -std::sqrt(0.5f)},
                  30.0f,
                  {540 - 480 * std::sqrt(0.5f), 960 - 480 * std::sqrt(0.5f)},
                  135.0f,
                  50.0f},
        // Past the radius the arrow keeps its smallest size.
        ArrowCase{"farAway", {0, -1}, 45.0f, {540, 480}, 180.0f, 50.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZombieIndicatorArrows, SmallScreensKeepArrowsOffTheEdges) {
    // 200 x 160: H/4 = 40 would put a backward arrow at y = 40, under the 50 px margin.
    const ArrowPlacement a = PlaceArrow({{0, -1}, 0.0f}, 30.0f, 200, 160, ArrowLook{});
    EXPECT_FLOAT_EQ(a.position.y, 50.0f);
    const ArrowPlacement side = PlaceArrow({{-1, 0}, 0.0f}, 30.0f, 60, 160, ArrowLook{});
    EXPECT_FLOAT_EQ(side.position.x, 50.0f);
}

} // namespace
} // namespace horde::test

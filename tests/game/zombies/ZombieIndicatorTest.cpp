#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/zombies/UIZombieIndicator.h"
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
    const IndicatorArrowPlacement a = PlaceArrow({c.direction, c.distance}, 30.0f, 1080, 1920, ArrowLook{});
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
    const IndicatorArrowPlacement a = PlaceArrow({{0, -1}, 0.0f}, 30.0f, 200, 160, ArrowLook{});
    EXPECT_FLOAT_EQ(a.position.y, 50.0f);
    const IndicatorArrowPlacement side = PlaceArrow({{-1, 0}, 0.0f}, 30.0f, 60, 160, ArrowLook{});
    EXPECT_FLOAT_EQ(side.position.x, 50.0f);
}

} // namespace
} // namespace horde::test

namespace horde::test {
namespace {

// The detector feeding the arrow display on a 1080 x 1920 screen whose canvas is authored at
// half that size, so canvas units are 2 pixels.
class ZombieArrowsTest : public ZombieIndicatorTest {
protected:
    ZombieArrowsTest() {
        ui = scene.AddSystem<engine::ui::UiSystem>(scene);
        ui->SetScreenSize({1080, 1920});
        engine::GameObject* canvasGo = scene.CreateObject("HUD");
        auto* canvas = canvasGo->AddComponent<engine::ui::Canvas>();
        canvas->referenceResolution = {540, 960};
        display = scene.CreateObject("ZombieIndicator", canvasGo)->AddComponent<UIZombieIndicator>();
        arrowsSub = detector->onZombiesDetected.Subscribe(
            [this](const std::vector<ZombieDirection>& g, float r) { display->UpdateArrows(g, r); });
    }
    std::vector<engine::ui::RectTransform*> Shown() const {
        std::vector<engine::ui::RectTransform*> out;
        for (const auto& h : display->activeArrows()) {
            if (h && h->gameObject().activeSelf()) {
                out.push_back(h.Get());
            }
        }
        return out;
    }

    engine::ui::UiSystem* ui = nullptr;
    UIZombieIndicator* display = nullptr;
    engine::Subscription arrowsSub;
};

TEST_F(ZombieArrowsTest, ArrowsSitOnTheScreenEdgeOfTheirGroupAndHideWhenNoneIsLeft) {
    AddZombie(180.0f, 15.0f);  // behind
    AddZombie(90.5f, 6.0f);    // beside, right
    AddZombie(-100.0f, 27.0f); // beside, left, far
    AddZombie(-104.0f, 27.0f); // with the previous one
    Detect();
    ui->Layout();
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    // Behind: bottom middle, pointing down, 75 units (150 px) wide.
    EXPECT_NEAR(shown[0]->ScreenBounds().center().x, 540.0f, 0.5f);
    EXPECT_NEAR(shown[0]->ScreenBounds().center().y, 480.0f, 0.5f);
    EXPECT_NEAR(shown[0]->sizeDelta.x, 75.0f, 1e-3f);
    EXPECT_NEAR(std::remainder(shown[0]->rotation - 180.0f, 360.0f), 0.0f, 1e-2f);
    // Right: at the right, just under the middle; closer, so larger.
    EXPECT_NEAR(shown[1]->ScreenBounds().center().x, 1020.0f, 0.5f);
    EXPECT_GT(shown[1]->ScreenBounds().center().y, 900.0f);
    EXPECT_GT(shown[1]->sizeDelta.x, shown[0]->sizeDelta.x);
    // Left pair: one arrow on the left side.
    EXPECT_LT(shown[2]->ScreenBounds().center().x, 100.0f);
    EXPECT_LT(shown[2]->ScreenBounds().center().y, 960.0f);

    // Every zombie gone: the arrows stay made but hidden, and are reused later.
    for (engine::GameObject* root : std::vector<engine::GameObject*>(scene.roots())) {
        if (root->name() == "Zombie") {
            scene.Destroy(root);
        }
    }
    Detect();
    Detect();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(display->activeArrows().size(), 3u);
    AddZombie(170.0f, 10.0f);
    Detect();
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(display->activeArrows().size(), 3u);
}

TEST_F(ZombieArrowsTest, WithoutAScreenSizeArrowsStayHiddenWithOneWarning) {
    engine::LogCapture log;
    engine::Scene bare;
    auto* lone = bare.CreateObject("Indicator")->AddComponent<UIZombieIndicator>();
    lone->UpdateArrows({{{0, -1}, 5.0f}}, 30.0f);
    lone->UpdateArrows({{{0, -1}, 5.0f}}, 30.0f);
    EXPECT_TRUE(lone->activeArrows().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no screen size"), 1);
}

} // namespace
} // namespace horde::test

/*
 * Drives a real player with made-up touches, keys and mouse moves and checks what the input does
 * to its fingers, view and position. Events queued on the scene's collector take effect when the
 * next frame runs, so a test queues, runs a frame and then reads the state of InputsManager,
 * PlayerLook or the transform. Some tests skip the collector and call ProcessLook or
 * SetMovementAmount directly, to control the exact values. Walking needs Go() first, while finger
 * routing and looking are tested without it.
 */
#include "PlayerTestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/player/InputsManager.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UiTouchBlocker.h"

#include <cmath>

namespace horde::test {
namespace {

// The UI takes every touch inside a screen rectangle.
class RectBlocker : public UiTouchBlocker {
public:
    glm::vec4 rect; // x, y, width, height
    explicit RectBlocker(glm::vec4 r) : rect(r) {}
    // Half-open on both axes: with a bar of height 100, a touch at y = 99.9 is taken and one at y
    // = 100 gets through, so rectangles placed side by side share no point.
    bool BlocksTouch(int, glm::vec2 p) const override {
        return p.x >= rect.x && p.y >= rect.y && p.x < rect.x + rect.z && p.y < rect.y + rect.w;
    }
};

class InputHandlingTest : public ::testing::Test {
protected:
    PlayerScene s;
    InputsManager& inputs() { return *s.player->inputsManager; }
    PlayerLook& look() { return *s.player->playerLook; }
};

// Each case builds its own scene, so the finger slots and the count of downs start empty. The
// finger ids 3 and 4 are the same in every case, and just the x position decides which slot is
// filled.
TEST_F(InputHandlingTest, FingersAreRoutedByScreenHalfAndOnlyTheFirstOnEachHalfCounts) {
    struct Case {
        const char* name;
        float x;
        bool movement;
    };
    // The screen is 1000 px wide: the half is 500, which belongs to the look area.
    for (const Case c : {Case{"far left", 10.0f, true}, Case{"just left of half", 499.9f, true},
                         Case{"exactly half", 500.0f, false}, Case{"right", 900.0f, false}}) {
        PlayerScene t;
        auto& in = *t.player->inputsManager;
        int downs = 0;
        auto sub = in.onMovementFingerDown.Subscribe([&](const engine::input::Touch&) { ++downs; });
        t.collector.TouchDown(3, {c.x, 100.0f});
        t.Frame();
        EXPECT_EQ(in.movementFinger.has_value(), c.movement) << c.name;
        EXPECT_EQ(in.lookFinger.has_value(), !c.movement) << c.name;
        EXPECT_EQ(downs, c.movement ? 1 : 0) << c.name;
        // A second finger on the same half is ignored; an up of an unknown finger changes nothing.
        t.collector.TouchDown(4, {c.x, 200.0f});
        t.collector.TouchUp(99, {c.x, 200.0f});
        t.Frame();
        // A reference to the live slot, not a copy. The check after finger 4 is lifted must see
        // the slot as it is in that frame, and a copy would keep showing finger 3 whatever
        // happened.
        const auto& held = c.movement ? in.movementFinger : in.lookFinger;
        ASSERT_TRUE(held.has_value()) << c.name;
        EXPECT_EQ(held->id, 3) << c.name;
        EXPECT_EQ(downs, c.movement ? 1 : 0) << c.name;
        // Each finger is released only by its own up.
        t.collector.TouchUp(4, {c.x, 200.0f});
        t.Frame();
        EXPECT_TRUE(held.has_value()) << c.name;
        t.collector.TouchUp(3, {c.x, 100.0f});
        t.Frame();
        EXPECT_FALSE(in.movementFinger.has_value() || in.lookFinger.has_value()) << c.name;
    }
}

TEST_F(InputHandlingTest, MovementAndLookFingersWorkTogether) {
    s.player->Go();
    s.collector.TouchDown(1, {100.0f, 100.0f});
    s.collector.TouchDown(2, {700.0f, 300.0f});
    s.Frame();
    ASSERT_TRUE(inputs().movementFinger && inputs().lookFinger);
    // Finger 1 rests where it landed, so the walk amount is set by hand. That makes it full
    // forward, whatever the joystick would read from the touch.
    inputs().SetMovementAmount({0.0f, 1.0f});
    const float startYaw = look().yaw;
    // Finger 2 travels 4 px per frame, 120 px in all, over 30 frames of 1/60 s. The walk and the
    // turn therefore share the same half second.
    for (int i = 0; i < 30; ++i) {
        s.collector.TouchMove(2, {700.0f + 4.0f * static_cast<float>(i + 1), 300.0f});
        s.Frame();
    }
    EXPECT_GT(look().yaw, startYaw + 1.0f);
    // Half a second of full deflection at 5 m/s along the turning body's forward: an arc of
    // 2.5 m, so a little less than that from the start.
    const glm::vec3 p = s.player->transform().position();
    EXPECT_GT(glm::length(glm::vec2(p.x, p.z)), 2.0f);
    EXPECT_LT(glm::length(glm::vec2(p.x, p.z)), 2.51f);
    // The start direction is +z, so a positive x can come from nothing but the turn made by the
    // look finger.
    EXPECT_GT(p.x, 0.1f);
    EXPECT_GT(p.z, 0.0f);
}

TEST_F(InputHandlingTest, AStillLookFingerLeavesTheLookAndLiftingItFreezesTheSmoothing) {
    s.collector.TouchDown(1, {700.0f, 300.0f});
    s.Frame();
    // One drag of 60 px in a single frame. It moves the target at once, but the yaw covers just a
    // part of the way in that frame, and the checks below need that remainder.
    s.collector.TouchMove(1, {760.0f, 300.0f});
    s.Frame();
    const float afterDrag = look().yaw;
    EXPECT_LT(afterDrag, look().targetYaw); // still easing towards the target
    s.collector.TouchUp(1, {760.0f, 300.0f});
    // With no look finger down the easing stops as well, so twenty frames leave the yaw short of
    // its target.
    s.Frames(20);
    EXPECT_FLOAT_EQ(look().yaw, afterDrag);

    s.collector.TouchDown(2, {700.0f, 300.0f});
    s.Frames(5); // stationary: zero deltas, the smoothing still advances towards the target
    EXPECT_GT(look().yaw, afterDrag);
    // The target is read after the finger has rested for five frames. Easing changes the yaw
    // alone, so five more frames must leave this value as it is.
    const float target = look().targetYaw;
    s.Frames(5);
    EXPECT_FLOAT_EQ(look().targetYaw, target);
}

TEST_F(InputHandlingTest, TouchesTheUiTookNeverReachTheJoystickOrTheLook) {
    s.scene.AddSystem<RectBlocker>(glm::vec4(0.0f, 0.0f, 1000.0f, 100.0f)); // a bottom button bar
    s.collector.TouchDown(1, {100.0f, 50.0f});
    // One finger on each half, both inside the bar. Without the blocker they would fill the
    // movement and the look slot.
    s.collector.TouchDown(2, {700.0f, 50.0f});
    s.Frame();
    EXPECT_FALSE(inputs().movementFinger.has_value());
    EXPECT_FALSE(inputs().lookFinger.has_value());
    // Dragging the button's finger into the look area does not turn the player either.
    const float yaw = look().yaw;
    // At y = 300 the finger is outside the bar. Whether a finger counts is settled when it goes
    // down, so moving out of the blocked area later does not make it a look finger.
    s.collector.TouchMove(2, {800.0f, 300.0f});
    s.Frames(3);
    EXPECT_FLOAT_EQ(look().yaw, yaw);
    // Outside the bar, touches work.
    s.collector.TouchDown(3, {100.0f, 300.0f});
    s.Frame();
    EXPECT_TRUE(inputs().movementFinger.has_value());
}

TEST_F(InputHandlingTest, PitchTargetsStayWithinNinetyDegreesAndYawWrapsTheShortWay) {
    // A negative y delta raises the pitch, and a positive pitch looks down. A hundred steps of 50
    // are far more than the range holds, so the target comes to rest on the limit itself.
    for (int i = 0; i < 100; ++i) {
        look().ProcessLook({0.0f, -50.0f});
    }
    EXPECT_FLOAT_EQ(look().targetPitch, 90.0f);
    EXPECT_LE(look().pitch, 90.0f);
    for (int i = 0; i < 200; ++i) {
        look().ProcessLook({0.0f, 50.0f});
    }
    EXPECT_FLOAT_EQ(look().targetPitch, -90.0f);

    // The plain difference is -340 degrees, and adding a full turn gives the short way, +20.
    EXPECT_FLOAT_EQ(PlayerLook::DeltaAngle(170.0f, -170.0f), 20.0f);
    EXPECT_FLOAT_EQ(PlayerLook::DeltaAngle(-170.0f, 170.0f), -20.0f);
    EXPECT_FLOAT_EQ(PlayerLook::DeltaAngle(0.0f, 180.0f), 180.0f);
    // Half a turn is equally long both ways and comes out as +180 from either side, so results lie
    // above -180 and up to and including +180.
    EXPECT_FLOAT_EQ(PlayerLook::DeltaAngle(0.0f, -180.0f), 180.0f);
}

TEST_F(InputHandlingTest, NonFiniteInputIsIgnoredWithOneWarning) {
    engine::LogCapture log;
    // Movement has to be running, or a bad value reaching the position would go unnoticed.
    s.player->Go();
    const float nan = std::nanf("");
    look().ProcessLook({nan, 1.0f});
    look().ProcessLook({1.0f, nan});
    inputs().SetMovementAmount({nan, 0.0f});
    s.player->playerMovement->ProcessMove({nan, nan});
    s.Frames(3);
    EXPECT_TRUE(std::isfinite(look().yaw) && std::isfinite(look().pitch));
    EXPECT_EQ(inputs().movementAmount, glm::vec2(0.0f));
    const glm::vec3 p = s.player->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // Four bad calls go through three methods, and ProcessLook gets two of them. Three warnings
    // therefore fit one per method rather than one per call.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "non-finite"), 3);
}

TEST_F(InputHandlingTest, LookStraightLevelsTheHeadOnRealTimeAndIgnoresDragsUntilReleased) {
    for (int i = 0; i < 20; ++i) {
        look().ProcessLook({0.0f, -10.0f}); // look down
    }
    ASSERT_GT(look().pitch, 10.0f);
    const float target = look().targetPitch;
    s.scene.clock().SetTimeScale(0.1f); // bullet time does not slow it
    // The frames below last 41/60 s, about 0.68 s of real time but just 0.07 s of game time at
    // this scale. A levelling of 0.5 s can finish only if it runs on real time.
    look().LookStraight(0.5f);
    s.collector.TouchDown(1, {700.0f, 300.0f});
    s.Frame();
    for (int i = 0; i < 40; ++i) {
        s.collector.TouchMove(1, {700.0f + 10.0f * static_cast<float>(i), 300.0f});
        s.Frame();
    }
    EXPECT_FLOAT_EQ(look().pitch, 0.0f);
    EXPECT_TRUE(look().forced);
    EXPECT_FLOAT_EQ(look().targetPitch, target);
    // The flag outlasts the levelling and is cleared here by hand. Until then drags are ignored,
    // and the earlier target pitch is kept for the return.
    look().forced = false;
    s.scene.clock().SetTimeScale(1.0f);
    // The finger is still down, which the easing needs. It moves along x alone, so the pitch that
    // comes back is due to the old target and not to this drag.
    s.collector.TouchMove(1, {1000.0f, 300.0f});
    s.Frame();
    EXPECT_GT(look().pitch, 0.0f); // eases back towards the earlier target
}

TEST_F(InputHandlingTest, BeforeGoNothingWalksOrFalls) {
    s.player->transform().SetPosition({0.0f, 5.0f, 0.0f});
    s.player->playerMovement->ForcePosition({0.0f, 5.0f, 0.0f});
    // Set once, before Go(), and not again. The same amount is ignored for the first 30 frames and
    // then carries the walk after Go().
    inputs().SetMovementAmount({0.0f, 1.0f});
    s.Frames(30);
    EXPECT_EQ(s.player->transform().position(), glm::vec3(0.0f, 5.0f, 0.0f));
    s.player->Go();
    s.Frames(60);
    EXPECT_LT(s.player->transform().position().y, 1.0f);
    // One second at 5 m/s could cover 5 m, so the bound is loose and leaves room for a slower
    // start while falling.
    EXPECT_GT(s.player->transform().position().z, 2.0f);
}

} // namespace
} // namespace horde::test

namespace horde::test {
namespace {

TEST(InputHandlingCanvas, AFingerOnACanvasImageIsNotAJoystickFinger) {
    PlayerScene s;
    auto* ui = s.scene.AddSystem<engine::ui::UiSystem>(s.scene);
    ui->SetScreenSize({1000.0f, 600.0f});
    auto* canvas = s.scene.CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
    canvas->referenceResolution = {1000.0f, 600.0f};
    engine::GameObject* button = s.scene.CreateObject("Button", &canvas->gameObject());
    button->AddComponent<engine::ui::RectTransform>()->SetAnchoredBox({0.0f, 0.0f}, {100.0f, 100.0f},
                                                                      {200.0f, 200.0f});
    button->AddComponent<engine::ui::Image>();
    s.Frame();
    // The UI must own finger 5 before the collector reports it, since the player's input asks the
    // UI about a touch when that touch arrives.
    ASSERT_TRUE(ui->PointerDown(5, {100.0f, 100.0f})) << "the front-end hands the UI its touches first";
    s.collector.TouchDown(5, {100.0f, 100.0f});
    s.collector.TouchDown(6, {300.0f, 500.0f});
    s.Frame();
    ASSERT_TRUE(s.player->inputsManager->movementFinger.has_value());
    // Finger 5 came first on the left half, and the first finger keeps the slot. Finding 6 there
    // shows that 5 was turned away rather than replaced.
    EXPECT_EQ(s.player->inputsManager->movementFinger->id, 6);
}

} // namespace
} // namespace horde::test

namespace horde::test {
namespace {

TEST(InputHandlingDesktop, KeysWalkAndTheMouseLooksWhileItsLeftButtonIsHeld) {
    PlayerScene s;
    auto& map = s.player->inputsManager->actions().OnFoot();
    for (const char* action : {"Movement", "Look", "Jump", "LookMouse", "TriggerMouse"}) {
        EXPECT_GE(map.FindAction(action), 0) << action;
    }
    s.player->Go();
    s.collector.KeyDown(engine::input::Key::W);
    s.Frames(30);
    s.collector.KeyUp(engine::input::Key::W);
    // Thirty frames are half a second, which at 5 m/s gives 2.5 m straight along +z.
    EXPECT_NEAR(s.player->transform().position().z, 2.5f, 0.1f);

    const float yaw = s.player->playerLook->yaw;
    // Gives the pointer a known place first, so the next move is a plain step of 100 px.
    s.collector.PointerMove({500.0f, 500.0f});
    s.Frame();
    s.collector.PointerMove({600.0f, 500.0f}); // no button: no look
    s.Frame();
    EXPECT_FLOAT_EQ(s.player->playerLook->yaw, yaw);
    s.collector.PointerButtonDown(engine::input::PointerButton::Left);
    // The press gets a frame of its own. The move after it then falls wholly in the time the
    // button is held.
    s.Frame();
    s.collector.PointerMove({700.0f, 500.0f});
    s.Frame();
    EXPECT_GT(s.player->playerLook->yaw, yaw);
}

} // namespace
} // namespace horde::test

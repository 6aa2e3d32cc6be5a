/*
 * Drives interface widgets through simulated frames and touches: an object flying to a target, a
 * button that must be held, and a debug panel behind quick taps and a password. The base fixture
 * makes a 720 by 1280 screen with one canvas and places rectangles relative to its centre. Touches
 * go through the interface system, so a widget needs a touchable area under the point to react.
 * The debug fixture builds on this and wires the panel's parts by hand before loading its
 * settings.
 */
#include "engine/data/Record.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/toolkit/ui/UIDebugToggle.h"
#include "game/toolkit/ui/UIHoldButton.h"
#include "game/toolkit/ui/UIMoveToTarget.h"

#include <gtest/gtest.h>

namespace {

using namespace VARN::Toolkit::UI;
using engine::ui::RectTransform;

struct UiFixture : ::testing::Test {
    engine::Scene scene;
    engine::ui::UiSystem* ui = scene.AddSystem<engine::ui::UiSystem>(scene);
    engine::GameObject* canvas = scene.CreateObject("canvas");
    void SetUp() override {
        ui->SetScreenSize({720, 1280});
        canvas->AddComponent<engine::ui::Canvas>();
    }
    RectTransform* Rect(const std::string& name, glm::vec2 pos, glm::vec2 size) {
        auto* rt = scene.CreateObject(name, canvas)->AddComponent<RectTransform>();
        // Anchored at the canvas centre, so a box at (0, 0) lies under the screen point (360, 640)
        // that the tests touch.
        rt->SetAnchoredBox({0.5f, 0.5f}, pos, size);
        return rt;
    }
    void Frames(int n, double dt = 0.05) {
        for (int i = 0; i < n; ++i) {
            scene.Frame(dt);
        }
    }
};

TEST_F(UiFixture, MoveToTargetFliesOnRealTimeAndReleasesItself) {
    RectTransform* goal = Rect("goal", {200, 300}, {50, 50});
    RectTransform* coin = Rect("coin", {0, 0}, {20, 20});
    auto* move = coin->gameObject().AddComponent<UIMoveToTarget>();
    // Keeps the flight from starting on its own, so that the test can stop the time scale before
    // `StartMove`.
    move->autoStart = false;
    move->target = goal->handle<RectTransform>();
    move->initialDelay = 0.1f;
    move->animDuration = 1.0f;
    move->destroyOnEnd = true;
    int done = 0;
    engine::GameObject* released = nullptr;
    auto sub = move->onMoveDone.Subscribe([&] { ++done; });
    // Only records the object, so the coin still exists when its final position is read below.
    move->release = [&](engine::GameObject& g) { released = &g; };
    scene.Frame(0.05);
    scene.clock().SetTimeScale(0.0f); // bullet time does not slow interface motion
    move->StartMove();
    // 12 frames are 0.6 s: after the 0.1 s delay the coin is near the middle of its 1 s flight.
    // The bounds on x are wide, so one frame more or less does not matter.
    Frames(12); // end of frame, delay, then part of the flight
    const glm::vec2 mid = coin->anchoredPosition;
    EXPECT_GT(mid.x, 20);
    EXPECT_LT(mid.x, 180);
    // The goal is at (200, 300), so y is 1.5 times x all along the line.
    EXPECT_NEAR(mid.y, mid.x * 1.5f, 1e-3f) << "straight line with linear curves";
    EXPECT_EQ(done, 0);
    // 1.2 s in total, past the delay and the flight together.
    Frames(12);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(released, &coin->gameObject());
    EXPECT_TRUE(glm::all(glm::epsilonEqual(coin->anchoredPosition, glm::vec2(200, 300), 1e-3f)));
}

TEST_F(UiFixture, HoldButtonFiresOnceAfterTheHoldAndTouchableBlocks) {
    RectTransform* r = Rect("hold", {0, 0}, {100, 100});
    r->gameObject().AddComponent<UITouchable>();
    auto* hold = r->gameObject().AddComponent<UIHoldButton>();
    hold->holdDuration = 0.5f;
    int fired = 0;
    auto sub = hold->onHold.Subscribe([&] { ++fired; });
    scene.Frame(0.05);
    EXPECT_TRUE(ui->PointerDown(0, {360, 640})) << "an invisible touch area takes the touch";
    // 0.25 s, half of the time needed.
    Frames(5);
    EXPECT_EQ(fired, 0);
    ui->PointerUp(0, {360, 640});
    Frames(20);
    EXPECT_EQ(fired, 0) << "released early";
    ui->PointerDown(0, {360, 640});
    // 1 s, twice the hold duration, yet the event comes once.
    Frames(20);
    EXPECT_EQ(fired, 1);
    // A negative time marks a hold that has already fired.
    EXPECT_LT(hold->holdTime(), 0.0);
    engine::ui::DrawList list;
    ui->BuildDrawList(list);
    EXPECT_EQ(list.count, 0u) << "draws nothing";
}

struct DebugToggleFixture : UiFixture {
    UIDebugToggle* lock = nullptr;
    engine::ui::CanvasGroup* toggleGroup = nullptr;
    engine::ui::InputField* input = nullptr;
    engine::GameObject *nonLocked = nullptr, *locked = nullptr, *prompt = nullptr;
    void SetUp() override {
        // Has to come first: it creates the canvas component and sets the screen size that the
        // rest relies on.
        UiFixture::SetUp();
        auto* toggle = Rect("toggle", {0, 0}, {50, 50});
        toggle->gameObject().AddComponent<UITouchable>();
        auto* button = toggle->gameObject().AddComponent<engine::ui::Button>();
        toggleGroup = toggle->gameObject().AddComponent<engine::ui::CanvasGroup>();
        nonLocked = scene.CreateObject("nonLocked", canvas);
        locked = scene.CreateObject("locked", canvas);
        prompt = scene.CreateObject("prompt", canvas);
        input = prompt->AddComponent<engine::ui::InputField>();
        lock = scene.CreateObject("lock", canvas)->AddComponent<UIDebugToggle>();
        lock->debugToggle = toggleGroup->handle<engine::ui::CanvasGroup>();
        lock->toggleButton = button->handle<engine::ui::Button>();
        lock->nonLockedPanel = nonLocked->handle();
        lock->lockedPanel = locked->handle();
        lock->passwordPanel = prompt->handle();
        lock->passInput = input->handle<engine::ui::InputField>();
        engine::data::LoadErrors errors;
        auto json =
            engine::data::ReadJsonFile(std::string(HORDE_CONTENT_DIR) + "/toolkit/debug_toggle.json", errors);
        // A failed assertion here leaves `SetUp` and the test body is not run, so `json` is read
        // below only when it holds a value.
        ASSERT_TRUE(json && errors.empty());
        lock->Configure(engine::data::Load<UIDebugToggleConf>(*json, "debug_toggle.json", errors));
        ASSERT_TRUE(errors.empty());
        scene.Frame(0.05);
    }
    // The gap passes before the press, so it is the time since the previous tap. Press and release
    // fall in the same frame.
    void Tap(double gap) {
        scene.Frame(gap);
        ui->PointerDown(0, {360, 640});
        ui->PointerUp(0, {360, 640});
    }
};

TEST_F(DebugToggleFixture, QuickTapsOpenThePromptAndOnlyThePasswordUnlocks) {
    EXPECT_FALSE(lock->isVisible());
    EXPECT_FLOAT_EQ(toggleGroup->alpha, 0.0f);
    EXPECT_FALSE(prompt->activeSelf());
    // Two quick taps count 2, then the 0.4 s gap makes the third a new first tap. The next two
    // bring the count to 3 with the panel still closed, and the fourth opens it.
    Tap(0.1);
    Tap(0.1);
    Tap(0.4); // too slow: the count restarts
    EXPECT_EQ(lock->tryOpenCount(), 1);
    Tap(0.1);
    Tap(0.1);
    EXPECT_FALSE(lock->isVisible());
    Tap(0.1);
    EXPECT_TRUE(lock->isVisible());
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_FALSE(locked->activeSelf());

    input->SetText("wrong");
    input->EndEdit();
    EXPECT_TRUE(lock->passwordLocked());
    // Taken from the loaded settings, so the test does not depend on the password's text.
    input->SetText(lock->password);
    input->EndEdit();
    EXPECT_FALSE(lock->passwordLocked());
    EXPECT_TRUE(locked->activeSelf());
    EXPECT_FALSE(prompt->activeSelf());

    // The panel is open, so this tap closes it.
    Tap(0.1);
    EXPECT_FALSE(lock->isVisible());
    EXPECT_FLOAT_EQ(toggleGroup->alpha, 1.0f) << "unlocked: the toggle stays visible";
    // This gap is longer than the one that restarted the count above, and no count is needed any
    // more.
    Tap(1.0);
    EXPECT_TRUE(lock->isVisible()) << "one tap opens it once unlocked";
}

TEST_F(DebugToggleFixture, AnEmptyPasswordSettingNeverUnlocks) {
    // The empty text entered below equals this empty password, so a plain comparison would unlock
    // the panel.
    lock->password.clear();
    // In place before the lock is enabled and the text submitted, so the single warning is counted
    // over both.
    engine::LogCapture capture;
    lock->SetEnabled(true);
    input->SetText("");
    input->EndEdit();
    EXPECT_TRUE(lock->passwordLocked());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "password is not configured"), 1);
}

} // namespace

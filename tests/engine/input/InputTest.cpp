/*
 * Follows input from raw events to named actions. InputCollector gathers key, pointer and touch
 * events and turns them into one InputFrame per BuildFrame call; ScriptInput can feed it from
 * timed JSON events. The frame goes to the scene's InputSystem, or straight to
 * InputActionMap::Update, which works out the value and pressed state of each action from its
 * bindings. The order is therefore collect, build, set, read, and edges such as a new press last
 * for one frame.
 */
#include "engine/input/InputCollector.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/log/Log.h"
#include "engine/log/WarnOnce.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace engine::input;

// The builders below start from this one and fill in the fields their kind needs.
InputBindingDef Binding(BindingKind kind, glm::vec2 scale = glm::vec2(1.0f)) {
    InputBindingDef b;
    b.kind = kind;
    b.scale = scale;
    return b;
}
InputBindingDef KeyBinding(const char* key) {
    InputBindingDef b = Binding(BindingKind::Key);
    b.key = key;
    return b;
}
InputBindingDef Composite(const char* up, const char* down, const char* left, const char* right) {
    InputBindingDef b = Binding(BindingKind::KeyComposite);
    b.up = up;
    b.down = down;
    b.left = left;
    b.right = right;
    return b;
}
// The region is x, y, width and height as fractions of the screen. The fixture's {0.5, 0, 0.5, 1}
// on a screen 1000 wide covers x from 500 up, so a finger at 700 starts inside and one at 200 does
// not.
InputBindingDef Region(const glm::vec4& r) {
    InputBindingDef b = Binding(BindingKind::TouchRegion);
    b.region = r;
    return b;
}
InputActionDef Action(const char* name, ActionKind kind, std::vector<InputBindingDef> bindings) {
    InputActionDef a;
    a.name = name;
    a.kind = kind;
    a.bindings = std::move(bindings);
    return a;
}

TEST(InputCollector, TouchPhasesFollowTheFingersFrameByFrame) {
    InputCollector c;
    c.TouchDown(3, {100, 200});
    const InputFrame& f1 = c.BuildFrame();
    ASSERT_EQ(f1.touches.size(), 1u);
    EXPECT_EQ(f1.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(f1.touches[0].fingerId, 3);

    c.TouchMove(3, {130, 190});
    const InputFrame& f2 = c.BuildFrame();
    EXPECT_EQ(f2.touches[0].phase, TouchPhase::Moved);
    // The delta is the way moved since the last frame, (130 - 100, 190 - 200), while startPosition
    // stays where the finger came down.
    EXPECT_EQ(f2.touches[0].delta, glm::vec2(30, -10));
    EXPECT_EQ(f2.touches[0].startPosition, glm::vec2(100, 200));

    // No event arrived since the last build, so the finger is reported as resting and not left
    // out.
    EXPECT_EQ(c.BuildFrame().touches[0].phase, TouchPhase::Stationary);
    c.TouchUp(3, {140, 190});
    const InputFrame& f4 = c.BuildFrame();
    // A lifted finger is reported for one more frame, with the position of the lift, and is gone
    // from the next.
    EXPECT_EQ(f4.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f4.touches[0].position, glm::vec2(140, 190));
    EXPECT_TRUE(c.BuildFrame().touches.empty());

    // A tap inside one frame is still seen: Began, then Ended.
    c.TouchDown(1, {5, 5});
    c.TouchUp(1, {5, 5});
    EXPECT_EQ(c.BuildFrame().touches.at(0).phase, TouchPhase::Began);
    EXPECT_EQ(c.BuildFrame().touches.at(0).phase, TouchPhase::Ended);
    EXPECT_EQ(c.activeTouchCount(), 0u);
}

TEST(InputCollector, KeysAndButtonsReportEdgesOnce) {
    InputCollector c;
    c.KeyDown(Key::Space);
    c.KeyDown(Key::Space); // key repeat is not a new press
    const InputFrame& f1 = c.BuildFrame();
    EXPECT_TRUE(f1.keyDown[static_cast<size_t>(Key::Space)]);
    EXPECT_TRUE(f1.keyHeld[static_cast<size_t>(Key::Space)]);
    const InputFrame& f2 = c.BuildFrame();
    EXPECT_FALSE(f2.keyDown[static_cast<size_t>(Key::Space)]);
    EXPECT_TRUE(f2.keyHeld[static_cast<size_t>(Key::Space)]);
    c.PointerButtonDown(PointerButton::Left);
    // Releases Space, which was held, and the left button, which was pressed since the last build.
    // The button's down and up therefore share a frame, where a quick touch is spread over two.
    c.ReleaseAll();
    const InputFrame& f3 = c.BuildFrame();
    EXPECT_TRUE(f3.keyUp[static_cast<size_t>(Key::Space)]);
    EXPECT_FALSE(f3.keyHeld[static_cast<size_t>(Key::Space)]);
    EXPECT_TRUE(f3.buttonDown[0] && f3.buttonUp[0] && !f3.buttonHeld[0]);

    // Warn-once state outlives a single test, so it is cleared first; otherwise a warning already
    // given elsewhere could be missing from the count.
    ResetWarnOnce();
    LogCapture log;
    // A move for a finger that is not down and a touch with a NaN coordinate are both dropped,
    // each with its own warning.
    c.TouchMove(9, {1, 1});
    c.TouchDown(2, {std::nanf(""), 0});
    EXPECT_TRUE(c.BuildFrame().touches.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(ScriptInput, LoadsTimedEventsReportsBadOnesAndPumpsInOrder) {
    data::LoadErrors errors;
    auto json = data::ParseJson(R"({"events": [
        {"time": 0.2, "type": "TouchMove", "finger": 0, "position": [150, 100]},
        {"time": 0.1, "type": "TouchDown", "finger": 0, "position": [100, 100]},
        {"time": 0.3, "type": "TouchUp", "finger": 0},
        {"time": 0.3, "type": "KeyDown", "key": "Hyperspace"},
        {"time": -1, "type": "KeyDown", "key": "Space"},
        {"time": 0.4, "type": "TouchDown", "finger": 1},
        {"time": 0.5, "type": "KeyDown", "key": "Space"}]})",
                                "run.json", errors);
    ASSERT_TRUE(json);
    ScriptInput script = ScriptInput::Load(*json, "run.json", errors);
    // Entry 3 names an unknown key, entry 4 has a negative time and entry 5 is a TouchDown without
    // a position. The four others load, including the TouchUp, which may leave its position out.
    // Paths use the index in the file, although the events are then played by time: the TouchDown
    // at 0.1 is written after the move at 0.2.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].path, "/events/3");
    EXPECT_EQ(errors[1].path, "/events/4");
    EXPECT_EQ(errors[2].path, "/events/5");
    EXPECT_EQ(script.eventCount(), 4u);

    InputCollector c;
    script.Pump(0.15, c);
    EXPECT_EQ(c.BuildFrame().touches.at(0).phase, TouchPhase::Began);
    // Delivers the move at 0.2 and the lift at 0.3 together, so one frame shows the finger ended
    // at (150, 100). The key press at 0.5 has to wait.
    script.Pump(0.35, c);
    const InputFrame& f = c.BuildFrame();
    EXPECT_EQ(f.touches.at(0).phase, TouchPhase::Ended);
    EXPECT_EQ(f.touches.at(0).position, glm::vec2(150, 100)) << "lifted where it last was";
    EXPECT_FALSE(script.finished());
    script.Pump(1.0, c);
    EXPECT_TRUE(c.BuildFrame().keyDown[static_cast<size_t>(Key::Space)]);
    EXPECT_TRUE(script.finished());
}

struct ActionFixture : ::testing::Test {
    Scene scene;
    InputCollector collector;
    std::unique_ptr<InputActionMap> map;
    // Builds one map with an action for each kind of binding under test. The map must be enabled
    // and registered before frames reach it.
    void SetUp() override {
        ResetWarnOnce();
        InputActionMapDef def;
        def.name = "OnFoot";
        def.actions = {
            Action("Movement", ActionKind::Value,
                   {Composite("W", "S", "A", "D"), Binding(BindingKind::LeftStick)}),
            Action("Jump", ActionKind::Button, {KeyBinding("Space")}),
            Action("LookMouse", ActionKind::Value, {Binding(BindingKind::PointerDelta, {0.5f, 0.5f})}),
            Action("Look", ActionKind::Value, {Region({0.5f, 0.0f, 0.5f, 1.0f})}),
            Action("Bot", ActionKind::Button, {Binding(BindingKind::Code)}),
        };
        data::LoadErrors errors;
        map = InputActionMap::Create(def, "inputs", errors);
        // Create returns null when the definition has errors, so the later lines depend on this
        // assertion.
        ASSERT_TRUE(map) << (errors.empty() ? "" : errors[0].ToString());
        map->Enable();
        InputSystem::Of(scene).Register(*map);
        // Needed to turn the touch region's fractions into pixels.
        collector.SetScreenSize(1000, 2000);
    }
    // Passes the collected input on without running Scene::Frame, so the tests see the effect of
    // input alone.
    void Frame() { InputSystem::Of(scene).SetFrame(collector.BuildFrame()); }
};

TEST_F(ActionFixture, ActionsReadTheirBindingsAndRaisePerformedAndCanceled) {
    int jumps = 0, releases = 0;
    Subscription a = map->onPerformed("Jump").Subscribe([&] { ++jumps; });
    Subscription b = map->onCanceled("Jump").Subscribe([&] { ++releases; });
    collector.KeyDown(Key::W);
    collector.KeyDown(Key::D);
    collector.KeyDown(Key::Space);
    Frame();
    const glm::vec2 move = map->ReadValue("Movement");
    // W and D together give (1, 1) with length 1.41, which is scaled back to 1.
    EXPECT_NEAR(glm::length(move), 1.0f, 1e-5f) << "diagonal composite stays in the unit disc";
    EXPECT_GT(move.x, 0.0f);
    EXPECT_GT(move.y, 0.0f);
    // A second frame without new events: Space is still held, so Jump stays pressed but is not
    // performed again.
    Frame();
    EXPECT_TRUE(map->IsPressed("Jump"));
    EXPECT_FALSE(map->WasPerformedThisFrame("Jump"));
    collector.KeyUp(Key::Space);
    Frame();
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(releases, 1);

    // This move and its frame set the starting point. The next move gives a delta of (20, -10),
    // and the binding's scale of 0.5 makes it (10, -5).
    collector.PointerMove({10, 10});
    Frame();
    collector.PointerMove({30, 0});
    Frame();
    EXPECT_EQ(map->ReadValue("LookMouse"), glm::vec2(10, -5));

    // A value set from code shows up in the next frame, like input from a device.
    map->SetCodeValue("Bot", true);
    Frame();
    EXPECT_TRUE(map->IsPressed("Bot"));
    map->Disable();
    // Disabling works at once, without another frame. W and D are still down in the collector, yet
    // Movement reads zero.
    EXPECT_FALSE(map->IsPressed("Bot"));
    EXPECT_EQ(map->ReadValue("Movement"), glm::vec2(0.0f)) << "a disabled map is idle";
}

TEST_F(ActionFixture, TouchRegionTracksTheFingerThatBeganInside) {
    std::vector<int> downs;
    Subscription s =
        InputSystem::Of(scene).onFingerDown.Subscribe([&](const Touch& t) { downs.push_back(t.fingerId); });
    collector.TouchDown(0, {200, 500}); // left half: not the look region
    collector.TouchDown(1, {700, 500});
    Frame();
    // The event fires for both fingers, whether or not a region claims them.
    EXPECT_EQ(downs, (std::vector<int>{0, 1}));
    collector.TouchMove(0, {260, 500});
    collector.TouchMove(1, {740, 520});
    Frame();
    // Finger 1 moved by (740 - 700, 520 - 500). The 60 pixels of finger 0 do not count, because it
    // began outside the region.
    EXPECT_EQ(map->ReadValue("Look"), glm::vec2(40, 20));
    collector.TouchMove(1, {300, 520}); // leaving the region keeps the finger
    Frame();
    // 300 - 740 = -440, although x = 300 lies outside the region: what matters is where the finger
    // began.
    EXPECT_EQ(map->ReadValue("Look"), glm::vec2(-440, 0));
    collector.TouchUp(1, {300, 520});
    // The first of these frames carries the ended touch and the second no longer has it. Finger 0
    // is still down, which leaves a touch count of 1.
    Frame();
    Frame();
    EXPECT_FALSE(map->IsPressed("Look"));
    EXPECT_EQ(InputSystem::Of(scene).touchCount(), 1);

    LogCapture log;
    // An unknown action reads as not pressed, and asking for it twice gives a single warning.
    EXPECT_FALSE(map->IsPressed("Fly"));
    map->ReadValue("Fly");
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Fly\""), 1);
}

TEST(InputActionMapLoad, ReadsAuthoredJson) {
    data::LoadErrors errors;
    auto json = data::ParseJson(R"({"name": "OnFoot", "actions": [
        {"name": "Movement", "kind": "Value",
         "bindings": [{"kind": "KeyComposite", "up": "W", "down": "S", "left": "A", "right": "D"}]},
        {"name": "LookMouse", "kind": "Value", "bindings": [{"kind": "PointerDelta", "scale": [0.5, 0.5]}]},
        {"name": "TriggerMouse", "bindings": [{"kind": "PointerButton", "button": "Left"}]}]})",
                                "inputs.json", errors);
    // TriggerMouse leaves out its kind and gets the default, which IsPressed below can read as a
    // button.
    auto def = data::Load<InputActionMapDef>(*json, "inputs.json", errors);
    auto map = InputActionMap::Create(def, "inputs.json", errors);
    ASSERT_TRUE(map) << (errors.empty() ? "" : errors[0].ToString());
    map->Enable();
    InputCollector c;
    c.KeyDown(Key::S);
    c.PointerButtonDown(PointerButton::Left);
    // The map can be updated with a frame directly; no scene or InputSystem is needed.
    map->Update(c.BuildFrame());
    EXPECT_EQ(map->ReadValue("Movement"), glm::vec2(0, -1));
    EXPECT_TRUE(map->IsPressed("TriggerMouse"));
}

TEST(InputActionMapLoad, ReportsUnknownKeysAndDuplicateNames) {
    InputActionMapDef def;
    def.actions = {Action("Jump", ActionKind::Button, {KeyBinding("Spacebar")}),
                   Action("Jump", ActionKind::Button, {})};
    data::LoadErrors errors;
    // Create returns no map if the definition has an error, yet it goes on checking and reports
    // both. "Spacebar" is not a known key name, "Space" is. Of two equal action names the later
    // one is reported.
    EXPECT_EQ(InputActionMap::Create(def, "inputs", errors), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].path, "/actions/0/bindings/0/key");
    EXPECT_EQ(errors[1].path, "/actions/1/name");
}

} // namespace

/*
 * Drives InputMapper with hand-made SDL events and checks which input reaches the game's record.
 * Mouse and Key pass one event at a time to the mapper, together with the UI system it needs to
 * tell panel presses from game presses. EndFrame then completes the frame, so touches and keys are
 * read after it, while the back key flag is already set once its event returns. The mapper and
 * record live through a whole test, so a press in one frame affects the next.
 */
#include "frontend/InputMapper.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace horde::frontend;
using engine::input::TouchPhase;

// A 720x1280 window with a 200x200 panel in its middle.
struct MapperFixture : ::testing::Test {
    engine::Scene scene;
    engine::ui::UiSystem* ui = scene.AddSystem<engine::ui::UiSystem>(scene);
    InputMapper mapper;
    InputRecord record;
    const glm::ivec2 size{720, 1280};
    void SetUp() override {
        // The same size goes to the mapper with every event, so the UI and the mapper agree on
        // where a pixel lies.
        ui->SetScreenSize(glm::vec2(size));
        auto* canvas = scene.CreateObject("canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        auto* panel = scene.CreateObject("panel", canvas);
        panel->AddComponent<engine::ui::RectTransform>()->SetAnchoredBox({0.5f, 0.5f}, {0, 0}, {200, 200});
        panel->AddComponent<engine::ui::Image>();
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        // SDL_Event is a union and its motion and button layouts differ, so the coordinates must
        // go into the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.type = type;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        mapper.Event(e, nullptr, size, *ui, record);
    }
    void Key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.key.type = type;
        e.key.keysym.sym = k;
        mapper.Event(e, nullptr, size, *ui, record);
    }
    void EndFrame() { mapper.End(size, record); }
};

TEST_F(MapperFixture, TouchesOnTheInterfaceNeverReachTheGame) {
    // The centred panel covers x 260 to 460 and y 540 to 740, so this press lands in its middle.
    Mouse(SDL_MOUSEBUTTONDOWN, 360, 640); // on the panel
    EndFrame();
    EXPECT_TRUE(record.frame.touches.empty());
    Mouse(SDL_MOUSEMOTION, 100, 100); // dragged off the panel: still the interface's
    EndFrame();
    EXPECT_TRUE(record.frame.touches.empty());
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    EndFrame();
    EXPECT_TRUE(record.frame.touches.empty());

    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100); // empty screen: the game's
    EndFrame();
    ASSERT_EQ(record.frame.touches.size(), 1u);
    EXPECT_EQ(record.frame.touches[0].phase, TouchPhase::Began);
    // The window's y of 100 becomes 1280 - 100 = 1180.
    EXPECT_EQ(record.frame.touches[0].position, glm::vec2(100, 1180)) << "y measured from the bottom";
    // Ownership is settled at the press, so crossing the panel now does not take the touch from
    // the game.
    Mouse(SDL_MOUSEMOTION, 360, 640); // over the panel: still the game's
    EndFrame();
    ASSERT_EQ(record.frame.touches.size(), 1u);
    EXPECT_EQ(record.frame.touches[0].phase, TouchPhase::Moved);
}

TEST_F(MapperFixture, ArrowsHoldAJoystickTouchWasdAreKeysAndEscapeIsTheBackKey) {
    Key(SDL_KEYDOWN, SDLK_UP);
    Key(SDL_KEYDOWN, SDLK_RIGHT);
    EndFrame();
    ASSERT_EQ(record.frame.touches.size(), 1u);
    const auto& t = record.frame.touches[0];
    EXPECT_EQ(t.fingerId, kKeyboardJoystickTouch);
    EXPECT_LT(t.position.x, size.x / 2.0f) << "on the left half";
    // Both arrows must be up before the touch ends; the frame after that still reports it once, as
    // Ended.
    Key(SDL_KEYUP, SDLK_UP);
    Key(SDL_KEYUP, SDLK_RIGHT);
    EndFrame();
    ASSERT_EQ(record.frame.touches.size(), 1u);
    EXPECT_EQ(record.frame.touches[0].phase, TouchPhase::Ended);
    EndFrame();

    // WASD walk through the player's key bindings only: a joystick touch as well would walk twice.
    Key(SDL_KEYDOWN, SDLK_w);
    EndFrame();
    EXPECT_TRUE(record.frame.touches.empty());
    EXPECT_TRUE(record.frame.keyHeld[static_cast<size_t>(engine::input::Key::W)]);
    Key(SDL_KEYUP, SDLK_w);
    EndFrame();

    // Cleared by hand so that the two checks below show which of the two Escape events sets it.
    record.backKeyReleased = false;
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_FALSE(record.backKeyReleased) << "the back key acts on release";
    Key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_TRUE(record.backKeyReleased);
    Key(SDL_KEYDOWN, SDLK_g); // a debug function key passes through
    EndFrame();
    EXPECT_TRUE(record.frame.keyDown[static_cast<size_t>(engine::input::Key::G)]);
}

} // namespace

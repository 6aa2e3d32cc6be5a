// A game controller's SDL events, as the window's loop hands them over, reach the engine's
// input frame: sticks with their dead zone and up-positive, shoulders as the activable's key,
// B and Start as the back key; unplugging lets go of the sticks.
#include "frontend/desktop/Controllers.h"

#include "frontend/InputMapper.h"

#include <gtest/gtest.h>

namespace {

using namespace horde::frontend;
using horde::frontend::desktop::Controllers;

SDL_Event Axis(SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value * 32767.0f);
    return e;
}

SDL_Event Button(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

struct ControllerFixture : ::testing::Test {
    InputMapper mapper;
    Controllers pads;
    InputRecord r;

    void Feed(const SDL_Event& e) { ASSERT_TRUE(pads.Event(e, mapper, r)); }
    const engine::input::InputFrame& EndFrame() {
        pads.Apply(mapper);
        mapper.End({720, 1280}, r);
        return r.frame;
    }
};

TEST_F(ControllerFixture, SticksReachTheFrameUpPositiveBeyondTheDeadZone) {
    Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f));
    Feed(Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.1f));
    EXPECT_EQ(EndFrame().leftStick, glm::vec2(0.0f)) << "resting drift is ignored";

    Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f));
    Feed(Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f)); // pushed away from the player: forwards
    Feed(Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.6f));
    const auto& f = EndFrame();
    EXPECT_NEAR(f.leftStick.x, 0.0f, 1e-4f);
    EXPECT_NEAR(f.leftStick.y, 1.0f, 1e-3f);
    EXPECT_NEAR(f.rightStick.x, (0.6f - Controllers::kDeadZone) / (1.0f - Controllers::kDeadZone), 1e-3f);
    EXPECT_NEAR(f.rightStick.y, 0.0f, 1e-4f);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 12345;
    Feed(removed);
    EXPECT_EQ(EndFrame().leftStick, glm::vec2(0.0f)) << "no pad left: the player stops";
}

TEST_F(ControllerFixture, ButtonsAreTheActivableKeyAndTheBackKey) {
    Feed(Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true));
    EXPECT_TRUE(EndFrame().keyHeld.test(static_cast<size_t>(engine::input::Key::Q)));
    Feed(Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false));
    EXPECT_FALSE(EndFrame().keyHeld.test(static_cast<size_t>(engine::input::Key::Q)));

    for (auto b : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START}) {
        r.backKeyReleased = false;
        Feed(Button(b, true));
        EXPECT_FALSE(r.backKeyReleased);
        Feed(Button(b, false));
        EXPECT_TRUE(r.backKeyReleased);
    }

    SDL_Event other{};
    other.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(pads.Event(other, mapper, r));
}

} // namespace

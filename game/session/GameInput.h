#pragma once
// One frame of input as the game reads it: the engine's input record (touches, pointer, keys)
// and the device's back key. The window, the input script and the bot all produce this.
#include "engine/input/InputFrame.h"

namespace horde {

struct GameInput {
    engine::input::InputFrame frame;
    bool backKeyReleased = false;
};

} // namespace horde

#pragma once
// One frame of player input as the window hands it to the game: the engine's input frame
// (touches, keys, pointer) without the touches the interface took, plus the device back key.
// Positions are screen pixels from the bottom-left corner.
#include "engine/input/InputFrame.h"

namespace horde::frontend {

// Finger ids: the left mouse button, the right one, the keyboard joystick, then touch screens.
inline constexpr int kMouseLeftTouch = 0;
inline constexpr int kMouseRightTouch = 1;
inline constexpr int kKeyboardJoystickTouch = 2;
inline constexpr int kFirstFingerTouch = 16;

struct InputRecord {
    engine::input::InputFrame frame;
    bool backKeyReleased = false; // Escape or the device's back button, released this frame
};

} // namespace horde::frontend

#pragma once
// One frame of player input as the window saw it: touches (mouse buttons, keys standing in for
// the move joystick, real touch screens), the device back key and the keys of the debug
// functions. Positions are screen pixels from the bottom-left corner.
#include <glm/glm.hpp>
#include <vector>

namespace horde::frontend {

enum class TouchPhase { Began, Moved, Ended };

struct TouchEvent {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
};

// Touch ids: the left mouse button, the right one, the keyboard joystick, then touch fingers.
inline constexpr int kMouseLeftTouch = 0;
inline constexpr int kMouseRightTouch = 1;
inline constexpr int kKeyboardJoystickTouch = 2;
inline constexpr int kFirstFingerTouch = 16;

struct InputRecord {
    std::vector<TouchEvent> touches;     // every touch event of the frame, in order
    std::vector<TouchEvent> gameTouches; // those the interface did not take
    bool backKeyReleased = false;
    std::vector<int> keysPressed; // key codes (lower-case letters, digits, F-keys as SDL codes)
    void Clear() {
        touches.clear();
        gameTouches.clear();
        backKeyReleased = false;
        keysPressed.clear();
    }
};

} // namespace horde::frontend

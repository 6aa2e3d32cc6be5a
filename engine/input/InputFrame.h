#pragma once
// One frame of input as a plain record: touches, pointer, keys and gamepad sticks. The window,
// a script and code (tests, the bot) all produce these through an InputCollector; the game
// reads only this record (through Input), so a recorded run replays exactly.
//
// Screen positions are pixels from the bottom-left corner, like the camera's screen points.
#include "engine/data/Record.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::input {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };
constexpr auto EnumEntries(TouchPhase) {
    return std::array{std::pair{TouchPhase::Began, "Began"}, std::pair{TouchPhase::Moved, "Moved"},
                      std::pair{TouchPhase::Stationary, "Stationary"}, std::pair{TouchPhase::Ended, "Ended"},
                      std::pair{TouchPhase::Canceled, "Canceled"}};
}

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 startPosition{0.0f};
    glm::vec2 delta{0.0f}; // since the previous frame
};

enum class Key : uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Up,
    Down,
    Left,
    Right,
    Count
};
// "A".."Z", "0".."9", "F1".."F12", "Space", "Enter", "Escape", "Tab", "Backspace", "LeftShift",
// "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "Up", "Down", "Left", "Right".
const char* KeyName(Key key);
// Key::None for an unknown name.
Key KeyFromName(std::string_view name);

enum class PointerButton : uint8_t { Left, Right, Middle };
inline constexpr int kPointerButtons = 3;

struct InputFrame {
    std::vector<Touch> touches; // in finger order of arrival; ended touches appear once
    glm::vec2 pointerPosition{0.0f};
    glm::vec2 pointerDelta{0.0f};
    bool pointerPresent = false;
    std::array<bool, kPointerButtons> buttonHeld{};
    std::array<bool, kPointerButtons> buttonDown{};
    std::array<bool, kPointerButtons> buttonUp{};
    float scroll = 0.0f;
    std::bitset<static_cast<size_t>(Key::Count)> keyHeld;
    std::bitset<static_cast<size_t>(Key::Count)> keyDown;
    std::bitset<static_cast<size_t>(Key::Count)> keyUp;
    glm::vec2 leftStick{0.0f};
    glm::vec2 rightStick{0.0f};
    glm::ivec2 screenSize{1080, 1920};

    // Clears everything but the capacity of `touches`.
    void Reset();
};

} // namespace engine::input

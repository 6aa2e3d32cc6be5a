/*
 * Converts between Key values and their text names through one table, and clears an InputFrame for
 * reuse.
 */
#include "engine/input/InputFrame.h"

#include <string>

namespace engine::input {

namespace {
// Indexed by the numeric value of Key, so the order must match the enum: Num5 is 32 and entry 32
// is "5".
constexpr const char* kNames[] = {
    "None",     "A",         "B",       "C",        "D",   "E",         "F",         "G",
    "H",        "I",         "J",       "K",        "L",   "M",         "N",         "O",
    "P",        "Q",         "R",       "S",        "T",   "U",         "V",         "W",
    "X",        "Y",         "Z",       "0",        "1",   "2",         "3",         "4",
    "5",        "6",         "7",       "8",        "9",   "F1",        "F2",        "F3",
    "F4",       "F5",        "F6",      "F7",       "F8",  "F9",        "F10",       "F11",
    "F12",      "Space",     "Enter",   "Escape",   "Tab", "Backspace", "LeftShift", "RightShift",
    "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "Up",  "Down",      "Left",      "Right",
};
// Catches a key added to only one of the two lists, but not entries in a different order.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Key::Count));
} // namespace

const char* KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(Key::Count) ? kNames[i] : "None";
}

Key KeyFromName(std::string_view name) {
    // Exact, case-sensitive match: "Space" is found, "space" gives Key::None. Index 0 can be
    // skipped because "None" ends up as Key::None anyway.
    for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i) {
        if (name == kNames[i]) {
            return static_cast<Key>(i);
        }
    }
    return Key::None;
}

void InputFrame::Reset() {
    touches.clear();
    pointerPosition = pointerDelta = glm::vec2(0.0f);
    pointerPresent = false;
    buttonHeld = buttonDown = buttonUp = {};
    scroll = 0.0f;
    keyHeld.reset();
    keyDown.reset();
    keyUp.reset();
    leftStick = rightStick = glm::vec2(0.0f);
}

} // namespace engine::input

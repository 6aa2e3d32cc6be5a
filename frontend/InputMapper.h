#pragma once
// Turns SDL events into the frame's input record. Touches go to the interface first; a touch
// that began on it stays the interface's until it lifts and never reaches the game. The left
// mouse button is one touch and the right one a second; the arrows hold a touch on the left
// half that moves like the joystick; keys (WASD among them) go to the engine's key state.
#include "engine/input/InputCollector.h"
#include "engine/ui/UiSystem.h"
#include "frontend/InputRecord.h"

#include <SDL.h>
#include <array>

namespace horde::frontend {

// The engine's key for an SDL key code; Key::None when it has none.
engine::input::Key ToKey(SDL_Keycode k);

class InputMapper {
public:
    enum class Phase { Began, Moved, Ended };

    // `window` may be null (positions are then taken as drawable pixels).
    void Event(const SDL_Event& e, SDL_Window* window, glm::ivec2 drawable, engine::ui::UiSystem& ui,
               InputRecord& r);
    // A key of the engine's pressed or released by another device (a controller's button).
    void Key(engine::input::Key key, bool down);
    // The gamepad sticks of this frame (unit disc, up-positive).
    void Sticks(glm::vec2 left, glm::vec2 right) { collector_.SetSticks(left, right); }
    // Closes the frame: the keyboard joystick, then the engine's record into `r.frame`.
    void End(glm::ivec2 drawable, InputRecord& r);

private:
    void Touch(engine::ui::UiSystem& ui, int id, Phase phase, glm::vec2 p);
    static size_t Slot(int id) { return static_cast<size_t>(id) % 96; }
    static glm::vec2 ToScreen(SDL_Window* window, glm::ivec2 drawable, int x, int y);
    engine::input::InputCollector collector_;
    std::array<bool, 96> uiOwned_{};
    bool buttonDown_[2] = {false, false};
    bool up_ = false, downKey_ = false, left_ = false, right_ = false, joystick_ = false;
};

} // namespace horde::frontend

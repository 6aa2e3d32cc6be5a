#include "frontend/InputMapper.h"

namespace horde::frontend {

// Letters, digits and F1 to F12 are mapped by their distance from the first of the run, so Key
// must list each run without gaps and in SDL's order: SDLK_c is SDLK_a + 2 and gives Key::A + 2.
engine::input::Key ToKey(SDL_Keycode k) {
    using engine::input::Key;
    if (k >= SDLK_a && k <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    }
    switch (k) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
        return Key::Enter;
    case SDLK_ESCAPE:
        return Key::Escape;
    // The Android back button shares Escape, so code that looks for Escape answers to both.
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftCtrl;
    case SDLK_RCTRL:
        return Key::RightCtrl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    default:
        return Key::None;
    }
}

void InputMapper::Event(const SDL_Event& e, SDL_Window* window, glm::ivec2 drawable, engine::ui::UiSystem& ui,
                        InputRecord& r) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL can also make mouse events out of touches; letting them through would count one tap
        // twice, as a finger and as the left button.
        if (e.button.which == SDL_TOUCH_MOUSEID) {
            return; // touch screens report as fingers
        }
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const glm::vec2 p = ToScreen(window, drawable, e.button.x, e.button.y);
        collector_.PointerMove(p);
        // The touch id doubles as the index into buttonDown_, which works because the two mouse
        // ids are 0 and 1. Other buttons get -1: they reach the collector but never become a
        // touch.
        const int id = e.button.button == SDL_BUTTON_LEFT    ? kMouseLeftTouch
                       : e.button.button == SDL_BUTTON_RIGHT ? kMouseRightTouch
                                                             : -1;
        const auto button = e.button.button == SDL_BUTTON_LEFT    ? engine::input::PointerButton::Left
                            : e.button.button == SDL_BUTTON_RIGHT ? engine::input::PointerButton::Right
                                                                  : engine::input::PointerButton::Middle;
        if (down) {
            collector_.PointerButtonDown(button);
        } else {
            collector_.PointerButtonUp(button);
        }
        // Only a change of state makes a touch, so a repeated down, or an up with no recorded
        // press, is dropped.
        if (id >= 0 && buttonDown_[id] != down) {
            buttonDown_[id] = down;
            Touch(ui, id, down ? Phase::Began : Phase::Ended, p);
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) {
            return;
        }
        const glm::vec2 p = ToScreen(window, drawable, e.motion.x, e.motion.y);
        collector_.PointerMove(p);
        // A motion moves the touch of each held button, both of them when both are down; with none
        // held only the pointer moves.
        for (int id : {kMouseLeftTouch, kMouseRightTouch}) {
            if (buttonDown_[id]) {
                Touch(ui, id, Phase::Moved, p);
            }
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        collector_.Scroll(static_cast<float>(e.wheel.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // For non-negative finger ids this gives 16 to 79, clear of the mouse and keyboard touches
        // and inside the 96 slots of uiOwned_. Finger 70 becomes 16 + 6 = 22.
        const int id = kFirstFingerTouch + static_cast<int>(e.tfinger.fingerId % 64);
        const Phase phase = e.type == SDL_FINGERDOWN ? Phase::Began
                            : e.type == SDL_FINGERUP ? Phase::Ended
                                                     : Phase::Moved;
        // SDL gives finger positions as fractions from the top-left. On a 1000 by 500 drawable,
        // (0.25, 0.2) becomes (250, 400).
        Touch(ui, id, phase, {e.tfinger.x * drawable.x, (1.0f - e.tfinger.y) * drawable.y});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Keycode k = e.key.keysym.sym;
        // WASD walk through the player's own key bindings; the arrows hold the joystick, so a
        // key never walks twice.
        if (k == SDLK_UP) {
            up_ = down;
        } else if (k == SDLK_DOWN) {
            downKey_ = down;
        } else if (k == SDLK_LEFT) {
            left_ = down;
        } else if (k == SDLK_RIGHT) {
            right_ = down;
        }
        // Neither Event nor End sets this back to false, so the caller must hand in a cleared
        // record for each frame.
        if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !down) {
            r.backKeyReleased = true;
        }
        // Auto-repeat sends more downs for a held key; only the first counts as a press. The arrow
        // flags above can take repeats, as they just store the same value again.
        if (e.key.repeat) {
            return;
        }
        if (const auto key = ToKey(k); key != engine::input::Key::None) {
            if (down) {
                collector_.KeyDown(key);
            } else {
                collector_.KeyUp(key);
            }
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // Releases made while another window has focus may not arrive, which would leave keys
        // stuck. joystick_ stays set on purpose of the next End, which finds a zero axis and lifts
        // the keyboard touch.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            collector_.ReleaseAll();
            buttonDown_[0] = buttonDown_[1] = false;
            up_ = downKey_ = left_ = right_ = false;
        }
        break;
    default:
        break;
    }
}

void InputMapper::Key(engine::input::Key key, bool down) {
    if (down) {
        collector_.KeyDown(key);
    } else {
        collector_.KeyUp(key);
    }
}

void InputMapper::End(glm::ivec2 drawable, InputRecord& r) {
    // Opposite arrows cancel out, so left and right together count as no direction.
    glm::vec2 axis{(right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f),
                   (up_ ? 1.0f : 0.0f) - (downKey_ ? 1.0f : 0.0f)};
    const glm::vec2 centre{drawable.x * 0.25f, drawable.y * 0.25f};
    const float radius = drawable.y * 0.06f;
    // A touch held on the left half, offset like the move joystick; it bypasses the UI.
    if (axis != glm::vec2(0.0f)) {
        // Scales diagonals to the same reach as straight moves. At 1600 by 900 the centre is (400,
        // 225) and the radius 54, so up and right together hold the touch near (438, 263).
        axis = glm::normalize(axis);
        // The touch begins at the centre and is moved in the same call, so its offset is measured
        // from the centre from the first frame on.
        if (!joystick_) {
            joystick_ = true;
            collector_.TouchDown(kKeyboardJoystickTouch, centre);
        }
        collector_.TouchMove(kKeyboardJoystickTouch, centre + axis * radius);
    } else if (joystick_) {
        joystick_ = false;
        collector_.TouchUp(kKeyboardJoystickTouch, centre);
    }
    collector_.SetScreenSize(drawable.x, drawable.y);
    r.frame = collector_.BuildFrame();
}

// The interface hears every phase, even of touches it does not own, but only its answer to Began
// decides the owner. That choice holds until the touch ends, so a drag that starts in the game and
// crosses a button stays with the game.
void InputMapper::Touch(engine::ui::UiSystem& ui, int id, Phase phase, glm::vec2 p) {
    bool taken = false;
    switch (phase) {
    case Phase::Began:
        taken = ui.PointerDown(id, p);
        break;
    case Phase::Moved:
        taken = ui.PointerMove(id, p);
        break;
    case Phase::Ended:
        taken = ui.PointerUp(id, p);
        break;
    }
    if (phase == Phase::Began) {
        uiOwned_[Slot(id)] = taken;
    }
    if (!uiOwned_[Slot(id)]) {
        switch (phase) {
        case Phase::Began:
            collector_.TouchDown(id, p);
            break;
        case Phase::Moved:
            collector_.TouchMove(id, p);
            break;
        case Phase::Ended:
            collector_.TouchUp(id, p);
            break;
        }
    }
    // Cleared only after the dispatch above, which still needs the owner to route the Ended phase.
    if (phase == Phase::Ended) {
        uiOwned_[Slot(id)] = false;
    }
}
// SDL reports the mouse in window units from the top, which on high-density displays differ from
// drawable pixels. With an 800 by 600 window and a 1600 by 1200 drawable, (100, 50) becomes (200,
// 1100). A zero window size falls back to a ratio of 1.
glm::vec2 InputMapper::ToScreen(SDL_Window* window, glm::ivec2 drawable, int x, int y) {
    if (!window) {
        return {static_cast<float>(x), static_cast<float>(drawable.y - y)};
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const glm::vec2 ratio{w > 0 ? static_cast<float>(drawable.x) / w : 1.0f,
                          h > 0 ? static_cast<float>(drawable.y) / h : 1.0f};
    return {static_cast<float>(x) * ratio.x,
            static_cast<float>(drawable.y) - static_cast<float>(y) * ratio.y};
}

} // namespace horde::frontend

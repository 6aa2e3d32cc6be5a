/*
 * Gathers input events between frames and folds them into one InputFrame. The event methods update
 * live touches, held state and the went-down and went-up flags; BuildFrame copies these into
 * frame_, then clears what belongs to a single frame. Held keys and buttons, sticks, pointer
 * position and screen size carry over until another event changes them. Events must arrive in the
 * order they happened, since a move or release looks up a finger that is already down.
 */
#include "engine/input/InputCollector.h"

#include "engine/log/WarnOnce.h"

#include <algorithm>
#include <cmath>

namespace engine::input {

InputCollector::InputCollector() {
    live_.reserve(16);
    frame_.touches.reserve(16);
}

bool InputCollector::Finite(const glm::vec2& p) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) {
        return true;
    }
    WarnOnce("Input", "NaN position ignored");
    return false;
}

// Skips ended touches, so one finger id can sit in live_ twice: the old touch waiting to be
// reported and its successor. The pointer is good only until live_ grows or is erased from.
InputCollector::LiveTouch* InputCollector::Find(int fingerId) {
    for (auto& t : live_) {
        if (t.touch.fingerId == fingerId && !t.ended) {
            return &t;
        }
    }
    return nullptr;
}

void InputCollector::TouchDown(int fingerId, const glm::vec2& position) {
    if (!Finite(position)) {
        return;
    }
    if (Find(fingerId)) {
        WarnOnce("Input", "finger " + std::to_string(fingerId) + " went down twice; first one ended");
        // Ends the old touch at the new position, so Find no longer sees it and the push below
        // starts a separate one. If finger 0 was already reported as Began, the next frame lists
        // its Ended entry first, then the new Began.
        TouchUp(fingerId, position);
    }
    LiveTouch t;
    t.touch.fingerId = fingerId;
    t.touch.position = t.touch.startPosition = position;
    t.lastFramePosition = position;
    t.began = true;
    live_.push_back(t);
}

void InputCollector::TouchMove(int fingerId, const glm::vec2& position) {
    if (!Finite(position)) {
        return;
    }
    LiveTouch* t = Find(fingerId);
    if (!t) {
        WarnOnce("Input", "move of unknown finger " + std::to_string(fingerId) + " ignored");
        return;
    }
    t->touch.position = position;
    t->moved = true;
}

void InputCollector::TouchUp(int fingerId, const glm::vec2& position) {
    LiveTouch* t = Find(fingerId);
    if (!t) {
        WarnOnce("Input", "release of unknown finger " + std::to_string(fingerId) + " ignored");
        return;
    }
    // Tests the values directly instead of through Finite, because ScriptInput passes NaN on
    // purpose when it has no position. The finger still ends, at its last known place and without
    // a warning.
    if (std::isfinite(position.x) && std::isfinite(position.y)) {
        t->touch.position = position;
    }
    t->ended = true;
}

void InputCollector::TouchCancel(int fingerId) {
    LiveTouch* t = Find(fingerId);
    if (!t) {
        return;
    }
    t->ended = true;
    t->canceled = true;
}

void InputCollector::KeyDown(Key key) {
    const auto i = static_cast<size_t>(key);
    if (key == Key::None || i >= held_.size()) {
        return;
    }
    // Only the change from up to down sets the flag, so key repeat raises no second press. Down
    // then up within one frame leaves both flags set and held false.
    if (!held_[i]) {
        down_[i] = true;
    }
    held_[i] = true;
}

void InputCollector::KeyUp(Key key) {
    const auto i = static_cast<size_t>(key);
    if (key == Key::None || i >= held_.size()) {
        return;
    }
    if (held_[i]) {
        up_[i] = true;
    }
    held_[i] = false;
}

void InputCollector::PointerMove(const glm::vec2& position) {
    if (!Finite(position)) {
        return;
    }
    // The first position is its own reference point, so a pointer arriving at (500, 300) reports
    // delta (0, 0), not a jump from the origin.
    if (!pointerPresent_) {
        pointerLastFrame_ = position;
    }
    pointer_ = position;
    pointerPresent_ = true;
}

void InputCollector::PointerButtonDown(PointerButton button) {
    const auto i = static_cast<size_t>(button);
    if (!buttonHeld_[i]) {
        buttonDown_[i] = true;
    }
    buttonHeld_[i] = true;
}

void InputCollector::PointerButtonUp(PointerButton button) {
    const auto i = static_cast<size_t>(button);
    if (buttonHeld_[i]) {
        buttonUp_[i] = true;
    }
    buttonHeld_[i] = false;
}

void InputCollector::Scroll(float amount) {
    if (std::isfinite(amount)) {
        scroll_ += amount;
    }
}

void InputCollector::SetSticks(const glm::vec2& left, const glm::vec2& right) {
    if (Finite(left) && Finite(right)) {
        leftStick_ = left;
        rightStick_ = right;
    }
}

void InputCollector::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        screen_ = {width, height};
    }
}

void InputCollector::ReleaseAll() {
    for (auto& t : live_) {
        if (!t.ended) {
            t.ended = true;
            t.canceled = true;
        }
    }
    // Must run before held_ is cleared, as it turns each held key into a release for the next
    // frame.
    for (size_t i = 0; i < held_.size(); ++i) {
        if (held_[i]) {
            up_[i] = true;
        }
    }
    held_.reset();
    for (size_t i = 0; i < buttonHeld_.size(); ++i) {
        if (buttonHeld_[i]) {
            buttonUp_[i] = true;
        }
        buttonHeld_[i] = false;
    }
}

const InputFrame& InputCollector::BuildFrame() {
    frame_.touches.clear();
    for (auto& t : live_) {
        Touch out = t.touch;
        if (t.began) {
            out.phase = TouchPhase::Began;
            // Movement before the first report shows only as position against startPosition: down
            // at (100, 200), then moved to (120, 200), gives position (120, 200) and delta zero.
            out.delta = glm::vec2(0.0f);
        } else if (t.ended) {
            out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            out.delta = t.touch.position - t.lastFramePosition;
        } else {
            out.delta = t.touch.position - t.lastFramePosition;
            // A finger that moved and came back within the frame has zero delta and counts as
            // Stationary.
            out.phase = t.moved && out.delta != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        frame_.touches.push_back(out);
        t.lastFramePosition = t.touch.position;
        t.moved = false;
        // A touch released in the frame it began reports Began now and its end next frame.
        if (t.began) {
            t.began = false;
        } else if (t.ended) {
            t.reported = true;
        }
    }
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](const LiveTouch& t) { return t.reported; }),
                live_.end());

    frame_.pointerPosition = pointer_;
    frame_.pointerDelta = pointer_ - pointerLastFrame_;
    pointerLastFrame_ = pointer_;
    frame_.pointerPresent = pointerPresent_;
    frame_.buttonHeld = buttonHeld_;
    frame_.buttonDown = buttonDown_;
    frame_.buttonUp = buttonUp_;
    buttonDown_ = {};
    buttonUp_ = {};
    frame_.scroll = scroll_;
    scroll_ = 0.0f;
    frame_.keyHeld = held_;
    frame_.keyDown = down_;
    frame_.keyUp = up_;
    down_.reset();
    up_.reset();
    frame_.leftStick = leftStick_;
    frame_.rightStick = rightStick_;
    frame_.screenSize = screen_;
    return frame_;
}

} // namespace engine::input

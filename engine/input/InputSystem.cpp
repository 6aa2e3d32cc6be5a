/*
 * Holds a scene's current input frame and passes it on. SetFrame first stores the record, then
 * raises finger events touch by touch, and last updates the registered action maps, so handlers
 * and maps both see the complete new frame. Maps and system point at each other, so both links
 * have to be kept in step.
 */
#include "engine/input/InputSystem.h"

#include "engine/log/WarnOnce.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine::input {

InputSystem& InputSystem::Of(Scene& scene) {
    if (auto* s = scene.GetSystem<InputSystem>()) {
        return *s;
    }
    return *scene.AddSystem<InputSystem>();
}

InputSystem::~InputSystem() {
    // Clears the back pointers so that a map outliving the system is not left with a dangling one.
    for (InputActionMap* m : maps_) {
        m->system_ = nullptr;
    }
}

void InputSystem::SetFrame(const InputFrame& frame) {
    // A caller may pass back the reference from frame(). A vector must not be assigned from its
    // own range, so the copy is skipped, while events and maps still run.
    if (&frame != &frame_) {
        CopyFrame(frame);
    }
    RaiseAndUpdate();
}

// Copies field by field, with assign reusing the storage of touches; a field added to InputFrame
// must be added here too.
void InputSystem::CopyFrame(const InputFrame& frame) {
    frame_.touches.assign(frame.touches.begin(), frame.touches.end());
    frame_.pointerPosition = frame.pointerPosition;
    frame_.pointerDelta = frame.pointerDelta;
    frame_.pointerPresent = frame.pointerPresent;
    frame_.buttonHeld = frame.buttonHeld;
    frame_.buttonDown = frame.buttonDown;
    frame_.buttonUp = frame.buttonUp;
    frame_.scroll = frame.scroll;
    frame_.keyHeld = frame.keyHeld;
    frame_.keyDown = frame.keyDown;
    frame_.keyUp = frame.keyUp;
    frame_.leftStick = frame.leftStick;
    frame_.rightStick = frame.rightStick;
    frame_.screenSize = frame.screenSize;
}

void InputSystem::RaiseAndUpdate() {
    for (const Touch& t : frame_.touches) {
        switch (t.phase) {
        case TouchPhase::Began:
            onFingerDown.Invoke(t);
            break;
        case TouchPhase::Moved:
            onFingerMove.Invoke(t);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            onFingerUp.Invoke(t);
            break;
        }
    }
    // Goes by index because a map registered during Update may reallocate maps_; the newcomer is
    // then updated in the same pass.
    for (size_t i = 0; i < maps_.size(); ++i) {
        maps_[i]->Update(frame_);
    }
}

const Touch& InputSystem::GetTouch(int index) const {
    // Static, so the returned reference outlives the call.
    static const Touch none{-1, TouchPhase::Ended, {}, {}, {}};
    if (index < 0 || index >= touchCount()) {
        WarnOnce("Input", "touch index out of range");
        return none;
    }
    return frame_.touches[static_cast<size_t>(index)];
}

void InputSystem::Register(InputActionMap& map) {
    if (std::find(maps_.begin(), maps_.end(), &map) == maps_.end()) {
        maps_.push_back(&map);
        map.system_ = this;
    }
}

void InputSystem::Unregister(InputActionMap& map) {
    maps_.erase(std::remove(maps_.begin(), maps_.end(), &map), maps_.end());
    map.system_ = nullptr;
}

} // namespace engine::input

/*
 * Polls the first touch once per Update and passes it to the core controller's current listener.
 * `downValid` carries the state between frames: a Began outside blocking UI sets it, Ended or
 * Canceled clears it, and the later phases are passed on while it is set.
 */
#include "game/player/InputController.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"
#include "game/player/IInputsListener.h"
#include "game/player/UiTouchBlocker.h"

namespace horde {

using engine::input::TouchPhase;

void InputController::Update() {
    CoreController* c = core.Get();
    IInputsListener* listener = c ? c->GetCurrentInputsListener() : nullptr;
    const auto& input = engine::input::InputSystem::Of(scene());
    if (input.touchCount() == 0) {
        return;
    }
    const engine::input::Touch& touch = input.GetTouch(0);
    const glm::vec3 position(touch.position, 0.0f);
    if (touch.phase == TouchPhase::Began && !IsTouchBlockedByUi(scene(), touch.fingerId, touch.position)) {
        if (listener != nullptr) {
            listener->InputDown(position);
        }
        // Set even without a listener, so one that appears mid-touch still receives the moves and
        // the release.
        downValid = true;
        return;
    }
    if (!downValid) {
        return;
    }
    switch (touch.phase) {
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (listener != nullptr) {
            listener->InputMove(position);
        }
        break;
    case TouchPhase::Ended:
        // Cleared before the call, so the listener already sees the touch as finished.
        downValid = false;
        if (listener != nullptr) {
            listener->InputUp();
        }
        break;
    case TouchPhase::Canceled:
        downValid = false;
        if (listener != nullptr) {
            listener->InputCancel();
        }
        break;
    case TouchPhase::Began:
        break; // began on blocking UI
    }
}

} // namespace horde

#include "game/player/InputsManager.h"

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UiTouchBlocker.h"

#include <cmath>

namespace horde {

using engine::input::Touch;

void InputsManager::Awake() {
    actions_ = std::make_unique<PlayerInputs>();
    movement_ = engine::Handle<PlayerMovement>::From(GetComponent<PlayerMovement>());
    look_ = engine::Handle<PlayerLook>::From(GetComponent<PlayerLook>());
    auto& map = actions_->OnFoot();
    subs_ += map.onPerformed("Jump").Subscribe([this] {
        if (PlayerMovement* m = movement_.Get()) {
            m->Jump();
        }
    });
    subs_ += map.onPerformed("UseActivable").Subscribe([this] { onUseActivable.Invoke(); });
    subs_ += map.onPerformed("TriggerMouse").Subscribe([this] { isLeftPressing = true; });
    subs_ += map.onCanceled("TriggerMouse").Subscribe([this] { isLeftPressing = false; });
}

void InputsManager::OnEnable() {
    // Looks again for a component that was not yet on the object when Awake ran.
    if (!movement_) {
        movement_ = engine::Handle<PlayerMovement>::From(GetComponent<PlayerMovement>());
    }
    if (!look_) {
        look_ = engine::Handle<PlayerLook>::From(GetComponent<PlayerLook>());
    }
    actions_->Enable(scene());
    auto& input = engine::input::InputSystem::Of(scene());
    touchSubs_ += input.onFingerDown.Subscribe([this](const Touch& t) { FingerDown(t); });
    touchSubs_ += input.onFingerMove.Subscribe([this](const Touch& t) { FingerMove(t); });
    touchSubs_ += input.onFingerUp.Subscribe([this](const Touch& t) { FingerUp(t); });
}

void InputsManager::OnDisable() {
    // Kept apart from `subs_`, so each enable and disable pair adds and removes the touch handlers
    // without doubling them.
    touchSubs_.Clear();
    actions_->Disable();
    // Fingers lifted while disabled are never reported: forget them so that input works again
    // when the manager comes back (after a revive).
    movementFinger.reset();
    lookFinger.reset();
    movementAmount = glm::vec2(0.0f);
    lookDelta = glm::vec2(0.0f);
    // Reset by hand, so mouse look does not resume on enable without a new press.
    isLeftPressing = false;
}

bool InputsManager::Finite(const Touch& t) {
    if (std::isfinite(t.position.x) && std::isfinite(t.position.y)) {
        return true;
    }
    // One flag serves touches and movement amounts, so a stream of bad values logs a single line.
    if (!warnedNaN_) {
        warnedNaN_ = true;
        engine::Log::Warning("InputsManager: ignored a touch with a non-finite position (finger " +
                             std::to_string(t.fingerId) + ")");
    }
    return false;
}

void InputsManager::SetMovementAmount(glm::vec2 amount) {
    if (!std::isfinite(amount.x) || !std::isfinite(amount.y)) {
        if (!warnedNaN_) {
            warnedNaN_ = true;
            engine::Log::Warning("InputsManager: ignored a non-finite movement amount");
        }
        return;
    }
    movementAmount = amount;
}

void InputsManager::FingerDown(const Touch& t) {
    if (!Finite(t)) {
        return;
    }
    // Keeps a repeated down of a tracked finger from also claiming the other half.
    const bool owned =
        (movementFinger && movementFinger->id == t.fingerId) || (lookFinger && lookFinger->id == t.fingerId);
    if (owned || IsTouchBlockedByUi(scene(), t.fingerId, t.position)) {
        return;
    }
    // Integer division: a width of 1081 gives 540, so x = 539.9 moves and x = 540 looks.
    const int half = engine::input::InputSystem::Of(scene()).screenSize().x / 2;
    if (t.position.x < static_cast<float>(half)) {
        if (!movementFinger) {
            movementFinger = Finger{t.fingerId, t.position};
            movementAmount = glm::vec2(0.0f);
            onMovementFingerDown.Invoke(t);
        }
    } else if (!lookFinger) {
        lookFinger = Finger{t.fingerId, t.position};
        lookStartPos = t.position;
    }
}

void InputsManager::FingerMove(const Touch& t) {
    if (!Finite(t)) {
        return;
    }
    if (movementFinger && movementFinger->id == t.fingerId) {
        movementFinger->position = t.position;
        onMovementFingerMove.Invoke(t);
    }
    if (lookFinger && lookFinger->id == t.fingerId) {
        lookFinger->position = t.position;
    }
}

void InputsManager::FingerUp(const Touch& t) {
    // No Finite check here: a release must free its finger whatever position it carries.
    if (movementFinger && movementFinger->id == t.fingerId) {
        movementFinger.reset();
        movementAmount = glm::vec2(0.0f);
        onMovementFingerUp.Invoke(t);
    }
    if (lookFinger && lookFinger->id == t.fingerId) {
        lookFinger.reset();
    }
}

void InputsManager::FixedUpdate() {
    PlayerMovement* movement = movement_.Get();
    if (movement != nullptr) {
        movement->ProcessMove(actions_->OnFoot().ReadValue("Movement"));
        movement->ProcessMove(movementAmount);
    }
    PlayerLook* look = look_.Get();
    if (look == nullptr) {
        return;
    }
    if (lookFinger) {
        lookDelta = lookFinger->position - lookStartPos;
        lookStartPos = lookFinger->position;
        look->ProcessLook(lookDelta * 0.5f);
    } else if (isLeftPressing) {
        look->ProcessLook(actions_->OnFoot().ReadValue("LookMouse"));
    } else if (const glm::vec2 stick = actions_->OnFoot().ReadValue("Look"); stick != glm::vec2(0.0f)) {
        look->ProcessLook(stick); // a controller's right stick
    }
}

} // namespace horde

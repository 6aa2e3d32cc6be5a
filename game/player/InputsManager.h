#pragma once
// Touch and desktop input of the player: the movement finger (left half of the screen) drives
// the joystick the HUD draws, the look finger (right half) turns the body and head, and the
// "OnFoot" action map adds keys, mouse and gamepad.
//
//   inputs->onMovementFingerDown.Subscribe([](const Touch& t) { joystick.Show(t.position); });
//   inputs->SetMovementAmount(deflection);   // the HUD joystick, within the unit disc
//   inputs->SetEnabled(false);               // all player input off (the player's death)
//
// A finger going down left of the integer half of the screen width becomes the movement finger
// when there is none; at or right of it, the look finger when there is none. Each is released
// only by its own finger-up. Fingers the UI took, extra fingers on a taken half, unknown finger
// ids and non-finite positions are ignored. Every physics step walks with the "Movement" value
// and then with `movementAmount`, and looks by half the look finger's drag since the last step
// (or the mouse delta while the left button is held).
#include "engine/event/Event.h"
#include "engine/input/InputFrame.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/player/PlayerInputs.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMovement.h"

#include <memory>
#include <optional>

namespace horde {

class InputsManager : public engine::Component {
public:
    struct Finger {
        int id = -1;
        glm::vec2 position{0.0f};
    };

    std::optional<Finger> movementFinger;
    std::optional<Finger> lookFinger;
    glm::vec2 movementAmount{0.0f};
    glm::vec2 lookStartPos{0.0f};
    glm::vec2 lookDelta{0.0f};
    bool isLeftPressing = false;

    engine::Event<const engine::input::Touch&> onMovementFingerDown;
    engine::Event<const engine::input::Touch&> onMovementFingerMove;
    engine::Event<const engine::input::Touch&> onMovementFingerUp;
    // The "UseActivable" action was pressed (the player uses its activable).
    engine::Event<> onUseActivable;

    // Non-finite amounts are ignored with one warning.
    void SetMovementAmount(glm::vec2 amount);
    PlayerInputs& actions() { return *actions_; }
    PlayerMovement* playerMovement() const { return movement_.Get(); }
    PlayerLook* playerLook() const { return look_.Get(); }

    // Touch handlers (the scene's input system calls them while enabled).
    void FingerDown(const engine::input::Touch& t);
    void FingerMove(const engine::input::Touch& t);
    void FingerUp(const engine::input::Touch& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    bool Finite(const engine::input::Touch& t);
    std::unique_ptr<PlayerInputs> actions_;
    engine::Handle<PlayerMovement> movement_;
    engine::Handle<PlayerLook> look_;
    engine::SubscriptionBag subs_;
    engine::SubscriptionBag touchSubs_;
    bool warnedNaN_ = false;
};

} // namespace horde

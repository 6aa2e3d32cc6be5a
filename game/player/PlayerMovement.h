#pragma once
// Walking and gravity of the player on the object's capsule character controller.
//
//   movement->ProcessMove({0, 1});   // a physics step of full forward deflection: 5 m/s
//   movement->Jump();                // grounded only: vertical speed sqrt(-2 g h)
//
// Nothing moves until `canMove` (set by the player's Go). Each ProcessMove walks along the
// body's local (x, 0, y) at speed x the player's speed multiplier, then runs its own gravity
// step. Velocities are measured every frame from the position change.
// Bad input: a non-finite input is ignored with one warning; without a character controller
// nothing moves.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

namespace engine {
class CharacterController;
}

namespace horde {

class Player;

class PlayerMovement : public engine::Component {
public:
    float speed = 5.0f;      // metres per second
    float gravity = -9.81f;  // metres per second squared
    float jumpHeight = 2.0f; // metres
    bool canMove = false;
    glm::vec3 playerVelocity{0.0f}; // only the vertical component changes

    // One physics step of walking (step time = the fixed step).
    void ProcessMove(glm::vec2 input);
    void Jump();
    // Places the object at `p` with the controller disabled meanwhile, so it is not swept there.
    void ForcePosition(const glm::vec3& p);
    float GetForwardVelocity() const { return forwardVelocity_; }
    float GetSideVelocity() const { return sideVelocity_; }

    void Start() override;
    void Update() override;

    template <class V> friend void visit(PlayerMovement& m, V& v) {
        v("speed", m.speed);
        v("gravity", m.gravity);
        v("jumpHeight", m.jumpHeight);
    }

private:
    void Resolve();
    engine::Handle<Player> player_;
    engine::Handle<engine::CharacterController> controller_;
    bool resolved_ = false;
    bool warnedInput_ = false;
    glm::vec3 lastPosition_{0.0f};
    float forwardVelocity_ = 0.0f;
    float sideVelocity_ = 0.0f;
};

} // namespace horde

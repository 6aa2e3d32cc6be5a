/*
 * Moves a character controller in fixed steps, first along the ground and then vertically, and
 * separately measures the resulting speeds once per frame. The canMove flag gates both walking and
 * jumping, while ForcePosition works regardless of it. Because the speeds come from position
 * changes, they show what the controller really did and not what the input asked for.
 */
#include "game/player/PlayerMovement.h"

#include "engine/log/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/player/Player.h"

#include <cmath>

namespace horde {

void PlayerMovement::Resolve() {
    // The lookup happens once, so a Player or controller added to the object after the first call
    // is not picked up.
    if (resolved_) {
        return;
    }
    resolved_ = true;
    player_ = engine::Handle<Player>::From(GetComponent<Player>());
    controller_ =
        engine::Handle<engine::CharacterController>::From(GetComponent<engine::CharacterController>());
}

void PlayerMovement::Start() {
    Resolve();
    ForcePosition(transform().position());
}

void PlayerMovement::ProcessMove(glm::vec2 input) {
    if (!canMove) {
        return;
    }
    if (!std::isfinite(input.x) || !std::isfinite(input.y)) {
        if (!warnedInput_) {
            warnedInput_ = true;
            engine::Log::Warning("PlayerMovement on " + gameObject().name() +
                                 ": ignored a non-finite move input");
        }
        return;
    }
    Resolve();
    engine::CharacterController* cc = controller_.Get();
    if (cc == nullptr) {
        return;
    }
    const float dt = scene().clock().fixedDeltaTime();
    const Player* p = player_.Get();
    const float multiplier = p ? p->speedMultiplier : 1.0f;
    const glm::vec3 direction = transform().TransformDirection(glm::vec3(input.x, 0.0f, input.y));
    // At speed 5, multiplier 1 and a step of 0.02 s, full deflection covers 0.1 m.
    cc->Move(direction * speed * multiplier * dt);
    if (!cc->isGrounded()) {
        playerVelocity.y += gravity * dt;
    } else {
        playerVelocity.y = 0.0f;
    }
    cc->Move(playerVelocity * dt);
}

void PlayerMovement::Jump() {
    Resolve();
    engine::CharacterController* cc = controller_.Get();
    if (canMove && cc != nullptr && cc->isGrounded()) {
        // Gravity must be negative for the root to be real. The defaults give the root of 39.24,
        // about 6.26 m/s.
        playerVelocity.y = std::sqrt(jumpHeight * -2.0f * gravity);
    }
}

void PlayerMovement::ForcePosition(const glm::vec3& p) {
    Resolve();
    engine::CharacterController* cc = controller_.Get();
    const bool wasEnabled = cc != nullptr && cc->enabled();
    // Only a controller that was enabled is switched back on, so one disabled elsewhere stays
    // disabled.
    if (wasEnabled) {
        cc->SetEnabled(false);
    }
    transform().SetPosition(p);
    if (wasEnabled) {
        cc->SetEnabled(true);
    }
    // Without this, the next Update would take the placement for movement and report a huge speed.
    lastPosition_ = p;
}

void PlayerMovement::Update() {
    const float dt = scene().clock().deltaTime();
    const glm::vec3 position = transform().position();
    // With no time passed, the division is skipped and the last measured speeds stand.
    if (dt > 0.0f) {
        const glm::vec3 v = (position - lastPosition_) / dt;
        forwardVelocity_ = glm::dot(v, transform().forward());
        sideVelocity_ = glm::dot(v, transform().right());
    }
    lastPosition_ = position;
}

} // namespace horde

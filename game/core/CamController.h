#pragma once
// Third-person camera rig: follows the player with critically damped smoothing and plays the
// victory and game-over animations when it has them.
//
//   cam->Setup(playerObject);   // jump to it, reset the "Reset"/"Win"/"GameOver" triggers
//   cam->Win();                 // trigger "Win" when there is an animator and hasWinAnim
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/AnimatorTriggers.h"

#include <glm/glm.hpp>

namespace horde {

class CamController : public engine::Component {
public:
    float smoothTime = 0.2f;
    AnimatorTriggers* anim = nullptr; // optional
    bool hasWinAnim = false;
    bool hasGameOverAnim = false;
    glm::vec3 posVelocity{0.0f};

    engine::GameObject* followTarget() const { return followTarget_.Get(); }

    void Setup(engine::GameObject* target);
    void Win();
    void GameOver();

    void LateUpdate() override;

private:
    engine::Handle<engine::GameObject> followTarget_;
};

// Critically damped move of `current` toward `target` (speed unbounded); updates `velocity`.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt);

} // namespace horde

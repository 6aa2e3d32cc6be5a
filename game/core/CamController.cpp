/*
 * Moves a camera rig after a followed object: Setup jumps to the target and zeroes the stored
 * velocity, then LateUpdate takes one damped step per frame. The velocity carried from step to
 * step keeps the motion smooth, and nothing moves until Setup has supplied a target. Win and
 * GameOver only raise animator triggers.
 */
#include "game/core/CamController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace horde {

// With smoothTime 0.2 and dt 0.02, omega is 10 and x is 0.2, so decay is about 0.82; from rest,
// about 98% of the gap remains after the first step.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
    // The floor keeps the division below finite for a zero or negative smoothTime.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

void CamController::Setup(engine::GameObject* target) {
    followTarget_ = target ? target->handle() : engine::Handle<engine::GameObject>{};
    posVelocity = glm::vec3(0.0f);
    if (target != nullptr) {
        transform().SetPosition(target->transform().position());
    }
    if (anim != nullptr) {
        anim->ResetTrigger("Reset");
        anim->ResetTrigger("Win");
        anim->ResetTrigger("GameOver");
        anim->SetTrigger("Reset");
    }
}

void CamController::LateUpdate() {
    engine::GameObject* target = followTarget_.Get();
    if (target == nullptr) {
        return;
    }
    const float dt = scene().clock().deltaTime();
    transform().SetPosition(
        SmoothDamp(transform().position(), target->transform().position(), posVelocity, smoothTime, dt));
}

void CamController::Win() {
    if (anim != nullptr && hasWinAnim) {
        anim->SetTrigger("Win");
    }
}

void CamController::GameOver() {
    if (anim != nullptr && hasGameOverAnim) {
        anim->SetTrigger("GameOver");
    }
}

} // namespace horde

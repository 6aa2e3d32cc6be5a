/*
 * Turns the culling group's answer for one sphere into a hidden, near or far state and raises an
 * event when it changes. Setup gives the group the camera, sphere and distance bands that Evaluate
 * relies on, and Update compares each result with the stored state.
 */
#include "game/zombies/ZombieCulling.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include <limits>

namespace horde {

void ZombieCulling::Setup(const engine::render::Camera* camera) {
    camera_ = engine::Handle<engine::render::Camera>::From(camera);
    // Kept apart from the handle, whose null cannot tell a camera that went away from one never
    // given.
    hasCamera_ = camera != nullptr;
    group_.SetCamera(camera);
    group_.SetBoundingSpheres(1);
    // Band 0 ends at farDist and band 1 has no end. The value is copied here, so changing farDist
    // later needs another Setup.
    group_.SetBoundingDistances({farDist, std::numeric_limits<float>::infinity()});
    state_ = CullingState::HIDDEN;
    onStateChange.Invoke();
}

CullingState ZombieCulling::Evaluate() {
    const engine::render::Camera* cam = camera_.Get();
    if (cam == nullptr) {
        // Never had a camera: nothing culls. A camera that went away hides the zombie.
        return hasCamera_ ? CullingState::HIDDEN : CullingState::VISIBLE_NEAR;
    }
    group_.SetSphere(0, {transform().position(), 3.0f});
    group_.SetDistanceReferencePoint(cam->transform().position());
    if (!group_.IsVisible(0)) {
        return CullingState::HIDDEN;
    }
    return group_.GetDistance(0) == 0 ? CullingState::VISIBLE_NEAR : CullingState::VISIBLE_FAR;
}

void ZombieCulling::Update() {
    const CullingState next = Evaluate();
    if (next != state_) {
        state_ = next;
        onStateChange.Invoke();
    }
}

} // namespace horde

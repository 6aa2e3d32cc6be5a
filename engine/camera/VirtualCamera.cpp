/*
 * Computes the pose a virtual camera asks for, from its follow and look-at targets or, without
 * them, its own transform. Evaluate advances the smoothing state, so each call with a time step
 * moves a damped camera further.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/anim/Motion.h"
#include "engine/camera/CameraRig.h"
#include "engine/scene/GameObject.h"

namespace engine::camera {

void VirtualCamera::SetFollow(GameObject* target) {
    follow_ = target ? target->handle() : Handle<GameObject>();
    // A new target is reached at once on the next Evaluate instead of gliding over from the old
    // one.
    snapped_ = false;
}

void VirtualCamera::SetLookAt(GameObject* target) {
    lookAt_ = target ? target->handle() : Handle<GameObject>();
}

CameraPose VirtualCamera::Evaluate(float dt) {
    CameraPose pose;
    pose.fieldOfView = def_.fieldOfView;
    GameObject* follow = follow_.Get();
    glm::vec3 desired =
        follow ? follow->transform().TransformPoint(def_.followOffset) : transform().position();
    if (!snapped_ || def_.followDamping <= 0.0f) {
        position_ = desired;
        // Clears the smoothing speed so that old motion does not carry on after a jump.
        velocity_ = glm::vec3(0.0f);
        snapped_ = true;
    } else {
        position_ = anim::SmoothDamp(position_, desired, velocity_, def_.followDamping, dt);
    }
    pose.position = position_;
    if (GameObject* look = lookAt_.Get()) {
        // Aims from the smoothed position, so the target stays centred while the camera lags
        // behind.
        pose.rotation = LookRotation(look->transform().position() - pose.position);
    } else if (follow) {
        pose.rotation = follow->transform().rotation();
    } else {
        pose.rotation = transform().rotation();
    }
    return pose;
}

void VirtualCamera::OnEnable() {
    CameraRig::Of(scene()).Add(*this);
}
void VirtualCamera::OnDisable() {
    CameraRig::Of(scene()).Remove(*this);
}

} // namespace engine::camera

#pragma once
// Virtual cameras: candidate poses for the real camera. The live one is the active, enabled
// virtual camera with the highest priority (the most recently enabled wins a tie); the brain on
// the real camera moves it there, blending when the live one changes.
//
//   auto* vcam = go->AddComponent<engine::camera::VirtualCamera>(def);
//   vcam->SetFollow(player); vcam->SetLookAt(head);
//   vcam->SetPriority(20);    // takes over, blending over the brain's blend time
//
// Follow: the camera sits at the target's point `followOffset` (in the target's frame) reached
// with `followDamping` seconds of smoothing (0 = rigid). Look at: it turns to face the target;
// without one it takes the follow target's rotation, or its own transform's without targets.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::camera {

struct VirtualCameraDef {
    int priority = 10;
    glm::vec3 followOffset{0.0f};
    float followDamping = 0.0f; // seconds
    float fieldOfView = 60.0f;
};

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
};

class VirtualCamera : public Component {
public:
    VirtualCamera() = default;
    explicit VirtualCamera(const VirtualCameraDef& def) : def_(def) {}

    int priority() const { return def_.priority; }
    void SetPriority(int p) { def_.priority = p; }
    void SetFollow(GameObject* target);
    void SetLookAt(GameObject* target);
    GameObject* follow() const { return follow_.Get(); }
    GameObject* lookAt() const { return lookAt_.Get(); }
    const VirtualCameraDef& def() const { return def_; }
    void SetFollowOffset(const glm::vec3& o) { def_.followOffset = o; }
    void SetFieldOfView(float fov) { def_.fieldOfView = fov; }

    // Where this camera wants to be after `dt` seconds (smoothing state advances).
    CameraPose Evaluate(float dt);
    // Jumps to the target at once (no smoothing) on the next Evaluate.
    void Snap() { snapped_ = false; }
    // Order in which cameras became live candidates (ties on priority go to the latest).
    uint64_t activationStamp() const { return stamp_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRig;
    VirtualCameraDef def_;
    Handle<GameObject> follow_;
    Handle<GameObject> lookAt_;
    glm::vec3 position_{0.0f};
    glm::vec3 velocity_{0.0f};
    bool snapped_ = false;
    uint64_t stamp_ = 0;
    size_t registryIndex_ = SIZE_MAX;
};

} // namespace engine::camera

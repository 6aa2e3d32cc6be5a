#pragma once
// The camera rig of a scene: the virtual cameras, the live impulses and the brains that drive
// real cameras. After every LateUpdate it moves each brain's camera to the live virtual
// camera's pose (blending when it changed) and adds the impulse shake.
//
//   auto* brain = cameraObject->AddComponent<engine::camera::CameraBrain>();
//   engine::camera::CameraRig::Of(scene).ShakeOffset(...);   // what a listener adds now
#include "engine/camera/Impulse.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneSystem.h"

#include <vector>

namespace engine {
class Scene;
}

namespace engine::camera {

class CameraBrain;

class CameraRig : public SceneSystem {
public:
    explicit CameraRig(Scene& scene) : scene_(scene) { impulses_.reserve(32); }
    static CameraRig& Of(Scene& scene);

    // The live virtual camera (highest priority; latest enabled on ties); null when none.
    VirtualCamera* live() const;

    void AddImpulse(const Impulse& impulse);
    size_t impulseCount() const { return impulses_.size(); }
    // Sum of the live impulses at unscaled time `now`; drops the finished ones.
    void Shake(double now, glm::vec3& offset, glm::vec3& rotationDegrees);

    void PostLateUpdate() override;
    // Runs the brains with an explicit unscaled delta (PostLateUpdate passes the clock's).
    void Step(float unscaledDt);

    void Add(VirtualCamera& v);
    void Remove(VirtualCamera& v);
    void Add(CameraBrain& b);
    void Remove(CameraBrain& b);
    Scene& scene() { return scene_; }

private:
    template <class T> static void Insert(std::vector<T*>& list, T& item);
    template <class T> static void Erase(std::vector<T*>& list, T& item);
    Scene& scene_;
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    std::vector<Impulse> impulses_;
    uint64_t stamp_ = 0;
    uint32_t impulseCounter_ = 0;
};

// On the real camera: follows the live virtual camera and listens to impulses.
struct CameraBrainDef {
    float blendTime = 0.5f; // seconds of unscaled time; 0 cuts
    bool listenToImpulses = true;
    float impulseGain = 1.0f;
};

class CameraBrain : public Component {
public:
    CameraBrain() = default;
    explicit CameraBrain(const CameraBrainDef& def) : def_(def) {}
    const CameraBrainDef& def() const { return def_; }
    void SetDef(const CameraBrainDef& def) { def_ = def; }

    // Pose written last frame, before the shake.
    const CameraPose& pose() const { return pose_; }
    // Shake added last frame.
    const glm::vec3& shakeOffset() const { return shake_; }
    bool isBlending() const { return blendElapsed_ < blendDuration_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRig;
    void Drive(CameraRig& rig, float dt, double now);
    CameraBrainDef def_;
    Handle<VirtualCamera> current_;
    CameraPose from_;
    CameraPose pose_;
    glm::vec3 shake_{0.0f};
    glm::vec3 shakeRotation_{0.0f};
    glm::vec3 writtenPosition_{0.0f};
    glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool written_ = false;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    bool hasPose_ = false;
    size_t registryIndex_ = SIZE_MAX;
};

} // namespace engine::camera

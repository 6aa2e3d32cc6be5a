/*
 * Holds the registered virtual cameras, brains and impulses of a scene and moves the real cameras
 * once a frame. PostLateUpdate calls Step, which has each brain run Drive: take the pose of the
 * live virtual camera, blend towards it if the live one changed, add the shake and write the
 * transform. Components register themselves when enabled and leave when disabled, and each stores
 * its own slot in the rig's list.
 */
#include "engine/camera/CameraRig.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine::camera {

// An index of SIZE_MAX means not registered, so adding the same item twice has no effect.
template <class T> void CameraRig::Insert(std::vector<T*>& list, T& item) {
    if (item.registryIndex_ != SIZE_MAX) {
        return;
    }
    item.registryIndex_ = list.size();
    list.push_back(&item);
}

// Removes in constant time by moving the last item into the gap, so [A, B, C] without A becomes
// [C, B]. List order therefore carries no meaning, and live() settles ties by stamp instead.
template <class T> void CameraRig::Erase(std::vector<T*>& list, T& item) {
    const size_t i = item.registryIndex_;
    if (i >= list.size() || list[i] != &item) {
        return;
    }
    list[i] = list.back();
    list[i]->registryIndex_ = i;
    list.pop_back();
    // Has to come last: when the item is itself the last entry, the index write above lands on it.
    item.registryIndex_ = SIZE_MAX;
}

CameraRig& CameraRig::Of(Scene& scene) {
    if (auto* r = scene.GetSystem<CameraRig>()) {
        return *r;
    }
    return *scene.AddSystem<CameraRig>(scene);
}

VirtualCamera* CameraRig::live() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : cameras_) {
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->stamp_ > best->stamp_)) {
            best = v;
        }
    }
    return best;
}

void CameraRig::Add(VirtualCamera& v) {
    // A fresh stamp on each enable makes this camera win ties against those enabled earlier.
    v.stamp_ = ++stamp_;
    Insert(cameras_, v);
}
void CameraRig::Remove(VirtualCamera& v) {
    Erase(cameras_, v);
}
void CameraRig::Add(CameraBrain& b) {
    Insert(brains_, b);
}
void CameraRig::Remove(CameraBrain& b) {
    Erase(brains_, b);
}

void CameraRig::AddImpulse(const Impulse& impulse) {
    Impulse i = impulse;
    // The counter is raised first, so successive impulses get different seeds and do not shake in
    // step. The unsigned product may wrap, which is well defined.
    i.phaseSeed = ++impulseCounter_ * 2654435761u;
    impulses_.push_back(i);
}

void CameraRig::Shake(double now, glm::vec3& offset, glm::vec3& rotationDegrees) {
    offset = glm::vec3(0.0f);
    rotationDegrees = glm::vec3(0.0f);
    for (size_t i = 0; i < impulses_.size();) {
        // Subtracts in double and narrows afterwards, so short ages stay precise when the clock is
        // large.
        const float t = static_cast<float>(now - impulses_[i].startTime);
        if (t >= impulses_[i].def.duration) {
            // The last impulse fills the gap and i stays put, so the moved one is evaluated next.
            impulses_[i] = impulses_.back();
            impulses_.pop_back();
            continue;
        }
        glm::vec3 o, r;
        EvaluateImpulse(impulses_[i], t, o, r);
        offset += o;
        rotationDegrees += r;
        ++i;
    }
}

void CameraRig::PostLateUpdate() {
    Step(scene_.clock().unscaledDeltaTime());
}

void CameraRig::Step(float unscaledDt) {
    const double now = scene_.clock().unscaledTime();
    for (size_t i = 0; i < brains_.size(); ++i) {
        brains_[i]->Drive(*this, unscaledDt, now);
    }
    if (brains_.empty()) {
        // Nobody listens: still let finished impulses go.
        glm::vec3 o, r;
        Shake(now, o, r);
    }
}

void CameraBrain::Drive(CameraRig& rig, float dt, double now) {
    Transform& t = transform();
    VirtualCamera* live = rig.live();
    CameraPose target;
    if (live) {
        target = live->Evaluate(dt);
    } else {
        // No virtual camera: the transform is the pose. When it still holds what we wrote last
        // frame, take back the shake we added; when game code moved it since, it is fresh.
        const bool untouched =
            written_ && t.position() == writtenPosition_ && t.rotation() == writtenRotation_;
        target.position = untouched ? pose_.position : t.position();
        target.rotation = untouched ? pose_.rotation : t.rotation();
        target.fieldOfView = pose_.fieldOfView;
        if (auto* cam = GetComponent<render::Camera>()) {
            target.fieldOfView = cam->fieldOfView();
        }
    }
    if (live != current_.Get()) {
        if (hasPose_ && live && def_.blendTime > 0.0f) {
            // Starts from the last unshaken pose, so a switch in the middle of a blend continues
            // from the current view instead of jumping.
            from_ = pose_;
            blendElapsed_ = 0.0f;
            // A copy of the blend time, so SetDef during a blend does not change its length.
            blendDuration_ = def_.blendTime;
        } else {
            blendElapsed_ = blendDuration_ = 0.0f;
        }
        current_ = live ? live->handle<VirtualCamera>() : Handle<VirtualCamera>();
    }
    CameraPose pose = target;
    if (blendElapsed_ < blendDuration_) {
        blendElapsed_ += dt;
        float k = std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
        // Eases in and out: a quarter of the way through, 0.25 becomes about 0.156. The target is
        // evaluated anew each frame, so the blend follows a moving camera.
        k = k * k * (3.0f - 2.0f * k);
        pose.position = glm::mix(from_.position, target.position, k);
        pose.rotation = glm::slerp(from_.rotation, target.rotation, k);
        pose.fieldOfView = from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * k;
    }
    // Stored before the shake is added, so the shake never feeds into the next blend or the next
    // frame's pose.
    pose_ = pose;
    hasPose_ = true;

    glm::vec3 offset(0.0f), rot(0.0f);
    if (def_.listenToImpulses) {
        rig.Shake(now, offset, rot);
        offset *= def_.impulseGain;
        rot *= def_.impulseGain;
    }
    shake_ = offset;
    shakeRotation_ = rot;
    // The offset is added as given, while the shake rotation is multiplied on the right and so
    // turns about the camera's own axes.
    t.SetPositionAndRotation(pose.position + offset, pose.rotation * glm::quat(glm::radians(rot)));
    // Read back from the transform because the next frame tests for exact equality with what it
    // returns.
    writtenPosition_ = t.position();
    writtenRotation_ = t.rotation();
    written_ = true;
    if (auto* cam = GetComponent<render::Camera>()) {
        if (live) {
            cam->SetFieldOfView(pose.fieldOfView);
        }
    }
}

void CameraBrain::OnEnable() {
    CameraRig::Of(scene()).Add(*this);
}
void CameraBrain::OnDisable() {
    CameraRig::Of(scene()).Remove(*this);
}

} // namespace engine::camera

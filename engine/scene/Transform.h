#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.
//
// Local values are stored; the world matrix, rotation and scale are computed on demand and
// cached together. Changing a transform invalidates its cache and its descendants'. World
// setters convert through the parent. Rotations are unit quaternions. Axes: right +X, up +Y, forward +Z (the
// authored data's convention; the renderer's view matrix maps forward onto GL's -Z).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    // Local space.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalEulerDegrees(const glm::vec3& euler);
    glm::vec3 localEulerDegrees() const;

    // World space.
    glm::vec3 position() const { return glm::vec3(localToWorld()[3]); }
    glm::quat rotation() const {
        Clean();
        return worldRotation_;
    }
    glm::vec3 lossyScale() const {
        Clean();
        return worldScale_;
    }
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
    glm::vec3 eulerDegrees() const;

    glm::vec3 forward() const; // +Z
    glm::vec3 right() const;   // +X
    glm::vec3 up() const;      // +Y

    const glm::mat4& localToWorld() const {
        Clean();
        return world_;
    }
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::mat4 localMatrix() const;

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const; // rotation only
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const glm::quat& worldDelta) { SetRotation(worldDelta * rotation()); }
    // Turns so that forward points at `target`; `worldUp` breaks the roll.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // Bumped on every change of this transform or an ancestor; physics uses it to notice moves.
    uint64_t version() const;
    // Total number of transform changes in the process so far; equal readings mean nothing moved.
    static uint64_t changeCount();

    // Called by the owner when its parent changes.
    void Invalidate();

private:
    void Clean() const {
        if (dirty_) {
            Recompute();
        }
    }
    void Recompute() const;

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable bool dirty_ = true;
    mutable uint64_t version_ = 0;
};

// Rotation that turns +Z towards `forward` with `up` as the roll reference (identity for a
// zero or NaN direction).
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

} // namespace engine

/*
 * Stores each object's local position, rotation and scale, and derives world values lazily from
 * the parent chain. A setter writes a local value and then calls Invalidate, which marks the
 * subtree dirty; the next world read runs Recompute, which cleans ancestors first. World setters
 * convert into the parent's space and go through the local setters, so caching has a single path.
 * One process-wide counter supplies the version numbers.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
uint64_t g_transformVersion = 0;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    // Written as a negated comparison so that a NaN length also takes the identity branch.
    if (!(len > 1e-6f) || !Finite(forward)) {
        return glm::quat(1, 0, 0, 0);
    }
    glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // forward parallel to up: pick any perpendicular roll reference
        r = glm::cross(glm::vec3(0, 0, 1), f);
        // Reached when forward and up both lie along Z, since Z cross Z is zero too; X is then
        // certain to be perpendicular.
        if (glm::length(r) < 1e-6f) {
            r = glm::cross(glm::vec3(1, 0, 0), f);
        }
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: X=right, Y=up, Z=forward
    return glm::normalize(glm::quat_cast(m));
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::Invalidate() {
    // Holds because Recompute cleans the parent before the child, so a clean node never sits below
    // a dirty one.
    if (dirty_) {
        // Descendants of a dirty node are dirty already; just mark the new version.
        version_ = ++g_transformVersion;
        return;
    }
    dirty_ = true;
    version_ = ++g_transformVersion;
    for (GameObject* child : owner_.children()) {
        child->transform().Invalidate();
    }
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Invalidate();
}
void Transform::SetLocalRotation(const glm::quat& r) {
    localRotation_ = r;
    Invalidate();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Invalidate();
}
void Transform::SetLocalEulerDegrees(const glm::vec3& euler) {
    SetLocalRotation(glm::quat(glm::radians(euler)));
}
glm::vec3 Transform::localEulerDegrees() const {
    return glm::degrees(glm::eulerAngles(localRotation_));
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    // Matrices apply right to left: a point is scaled, then rotated, then translated.
    m = glm::scale(m, localScale_);
    return m;
}

void Transform::Recompute() const {
    // Rotation and scale compose down the chain like the matrix; keeping them here saves the
    // walk up to the root that every forward() or rotation() would otherwise take.
    if (const Transform* p = parent()) {
        // Must come first: localToWorld() cleans the parent, which makes the direct reads of its
        // cached rotation and scale below current.
        world_ = p->localToWorld() * localMatrix();
        worldRotation_ = glm::normalize(p->worldRotation_ * localRotation_);
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        world_ = localMatrix();
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

uint64_t Transform::changeCount() {
    return g_transformVersion;
}

uint64_t Transform::version() const {
    // Without this, a node left dirty would miss later ancestor changes, because Invalidate stops
    // at a dirty ancestor without reaching it.
    localToWorld(); // observing the version cleans the cache, which keeps invalidation exact
    return version_;
}

void Transform::SetPosition(const glm::vec3& p) {
    Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& r) {
    Transform* par = parent();
    // Solves parent * local = r. With the parent turned 90 degrees about Y and r at 120 about Y,
    // local becomes 30.
    SetLocalRotation(par ? glm::normalize(glm::inverse(par->rotation()) * r) : r);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::eulerDegrees() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return rotation() * d;
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    // Inverts the full matrix, so translation and scale are undone as well as rotation.
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    // A target at the current position gives a zero direction, which resets the world rotation to
    // identity.
    SetRotation(LookRotation(target - position(), worldUp));
}

} // namespace engine

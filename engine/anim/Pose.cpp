/*
 * Implements the pose algebra: moving a pose into another pose's frame and back, blending two
 * poses, and offsetting or turning one in the axes of another. Inputs are taken by reference and
 * results returned by value, so calls chain freely; only the two Transform helpers reach the
 * scene.
 */
#include "engine/anim/Pose.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine::anim {

namespace {
// A zero scale axis yields 0 instead of infinity or NaN, so a flattened parent can't poison a
// pose.
glm::vec3 SafeDiv(const glm::vec3& a, const glm::vec3& b) {
    return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}
} // namespace

Pose WorldPose(const Transform& t) {
    return {t.position(), t.rotation(), t.lossyScale()};
}

void SetWorldPose(Transform& t, const Pose& p) {
    t.SetPositionAndRotation(p.position, p.rotation);
}

// Undoes World in reverse order: subtract the position, unrotate, then unscale. With A unrotated
// at the origin with scale 2 and B at x = 4, the result is x = 2, and World gives 2 * 2 = 4 back.
Pose Relative(const Pose& a, const Pose& b) {
    const glm::quat inv = glm::inverse(a.rotation);
    return {SafeDiv(inv * (b.position - a.position), a.scale), glm::normalize(inv * b.rotation),
            SafeDiv(b.scale, a.scale)};
}

// Scale applies before rotation because r.position is measured along A's own axes.
Pose World(const Pose& a, const Pose& r) {
    return {a.position + a.rotation * (r.position * a.scale), glm::normalize(a.rotation * r.rotation),
            a.scale * r.scale};
}

Pose Lerp(const Pose& a, const Pose& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
            glm::mix(a.scale, b.scale, t)};
}

// Only the rotation of `s` matters here. `w` isn't clamped, so values above 1 or below 0
// extrapolate.
glm::vec3 MoveInSpace(const Pose& s, const Pose& t, const glm::vec3& offset, float w) {
    return t.position + s.rotation * offset * w;
}

glm::quat RotateInSpace(const Pose& s, const Pose& t, const glm::quat& rotation, float w) {
    // Conjugating by S's rotation restates the turn in world axes, so it must multiply from the
    // left. When S and T share a rotation this reduces to t.rotation * rotation.
    const glm::quat worldDelta = s.rotation * rotation * glm::inverse(s.rotation);
    return glm::normalize(glm::slerp(t.rotation, worldDelta * t.rotation, std::clamp(w, 0.0f, 1.0f)));
}

} // namespace engine::anim

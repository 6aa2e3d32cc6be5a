/*
 * Maps points between world, viewport and pixels, builds the view and projection matrices and
 * tests spheres against the frustum. The screen functions only convert pixels and pass on to the
 * viewport ones, which hold the perspective math. Nothing is cached here: each call reads the
 * transform, the field of view and the screen size again. OnEnable and OnDisable add and remove
 * the camera in the scene's RenderWorld.
 */
#include "engine/render/Camera.h"

#include "engine/log/WarnOnce.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) {
        WarnOnce("Camera", "NaN field of view ignored");
        return;
    }
    // Half the angle goes through a tangent that is 0 at 0 degrees and unbounded at 180, and both
    // the projection and the viewport math divide by it.
    def_.fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // The negated comparisons also refuse NaN, which fails every `>`.
    if (!(nearClip > 0.0f) || !(farClip > nearClip) || !std::isfinite(farClip)) {
        WarnOnce("Camera", "clip planes need 0 < near < far; ignored");
        return;
    }
    def_.nearClip = nearClip;
    def_.farClip = farClip;
}

void Camera::SetScreenSize(int width, int height) {
    // Both sizes are used as divisors, in aspect() and in the screen-to-viewport conversions.
    if (width < 1 || height < 1) {
        WarnOnce("Camera", "screen size below 1 pixel ignored");
        return;
    }
    width_ = width;
    height_ = height;
}

glm::mat4 Camera::viewMatrix() const {
    // Rigid pose only: a scaled parent must not distort the view.
    glm::mat4 pose = glm::mat4_cast(transform().rotation());
    pose[3] = glm::vec4(transform().position(), 1.0f);
    // Applied after the inverse, so a point 5 units ahead goes from local z 5 to eye z -5.
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flipZ * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(def_.fieldOfView), aspect(), def_.nearClip, def_.farClip);
}

// With a 90 degree view and aspect 1, a point 2 right and 4 ahead gives nx = 2 / 4 = 0.5, so
// viewport x 0.75 and z 4.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
    const float distance = -eye.z;
    const float tanHalf = std::tan(glm::radians(def_.fieldOfView) * 0.5f);
    // A point in the camera's own plane has no projection; the centre with z 0 stands in for a
    // division by zero.
    if (std::abs(distance) < 1e-6f) {
        return {0.5f, 0.5f, 0.0f};
    }
    // Perspective divide by the signed distance: points behind mirror, and z tells callers so.
    const float nx = eye.x / (distance * tanHalf * aspect());
    const float ny = eye.y / (distance * tanHalf);
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, distance};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(width_), v.y * static_cast<float>(height_), v.z};
}

// Reverses WorldToViewportPoint: x 0.75 at distance 4 in the same 90 degree view gives 0.5 * 4 = 2
// to the right. Works in the object's axes, where forward is +Z, so it needs no Z flip.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float tanHalf = std::tan(glm::radians(def_.fieldOfView) * 0.5f);
    const float d = viewport.z;
    const glm::vec3 local((viewport.x * 2.0f - 1.0f) * tanHalf * aspect() * d,
                          (viewport.y * 2.0f - 1.0f) * tanHalf * d, d);
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(width_), screen.y / static_cast<float>(height_), screen.z});
}

// The same viewport point at two depths lies on one line through the eye. The origin is on the
// near plane, not at the camera's position.
Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::vec3 nearPoint = ViewportToWorldPoint({viewport, def_.nearClip});
    const glm::vec3 farPoint = ViewportToWorldPoint({viewport, def_.nearClip + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(width_), screen.y / static_cast<float>(height_)});
}

// Tests one plane at a time, so a sphere just outside a corner of the frustum can still pass.
bool Camera::SphereInFrustum(const glm::vec3& centre, float radius) const {
    const glm::vec4 eye = viewMatrix() * glm::vec4(centre, 1.0f);
    const float d = -eye.z;
    if (d + radius < def_.nearClip || d - radius > def_.farClip) {
        return false;
    }
    // Side planes through the eye: distance of the centre to each, against the radius.
    const float halfV = glm::radians(def_.fieldOfView) * 0.5f;
    // Angles don't scale with the aspect, their tangents do: 90 degrees at aspect 2 gives a half
    // width of about 63 degrees, not 90.
    const float halfH = std::atan(std::tan(halfV) * aspect());
    const float cv = std::cos(halfV), sv = std::sin(halfV);
    const float ch = std::cos(halfH), sh = std::sin(halfH);
    // Signed distance outside the top plane, then the bottom one. At 90 degrees, y 3 and d 1 give
    // 2 * 0.707 = 1.41: radius 1 is culled, radius 2 is kept.
    if (eye.y * cv - d * sv > radius || -eye.y * cv - d * sv > radius) {
        return false;
    }
    if (eye.x * ch - d * sh > radius || -eye.x * ch - d * sh > radius) {
        return false;
    }
    return true;
}

void Camera::OnEnable() {
    RenderWorld::Of(scene()).Add(*this);
}
void Camera::OnDisable() {
    RenderWorld::Of(scene()).Remove(*this);
}

} // namespace engine::render

#include "frontend/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace horde::frontend {

ShadowView FitShadowView(const glm::vec3& eye, const glm::quat& cameraRotation, float fovYDegrees,
                         float aspect, float nearClip, float distance, glm::vec3 lightDirection, int mapSize,
                         float pullback) {
    ShadowView out;
    const float len = glm::length(lightDirection);
    const glm::vec3 l = len > 1e-6f ? lightDirection / len : glm::vec3(0.0f, -1.0f, 0.0f);
    const float n = std::max(nearClip, 0.0f);
    const float f = std::max(distance, n + 0.01f);
    // Half-diagonals of the slice's near and far rectangles; the sphere's centre on the view axis
    // is as far from the near corners as from the far ones (kept within the slice).
    const float tanHalf = std::tan(glm::radians(std::clamp(fovYDegrees, 1.0f, 179.0f)) * 0.5f);
    const float diag = tanHalf * std::sqrt(1.0f + aspect * aspect);
    const float rn = n * diag, rf = f * diag;
    const float t = std::clamp((f * f + rf * rf - n * n - rn * rn) / (2.0f * (f - n)), n, f);
    const float radius = std::sqrt((f - t) * (f - t) + rf * rf);
    const glm::vec3 forward = cameraRotation * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 centre = eye + forward * t;

    const glm::vec3 up = std::abs(l.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 rotation = glm::lookAt(glm::vec3(0.0f), l, up);
    // Snap the centre to whole texels in the light's plane.
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    glm::vec3 ls = glm::vec3(rotation * glm::vec4(centre, 1.0f));
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    const glm::mat4 proj = glm::ortho(ls.x - radius, ls.x + radius, ls.y - radius, ls.y + radius,
                                      -ls.z - radius - pullback, -ls.z + radius);
    out.viewProj = proj * rotation;
    out.centre = glm::vec3(glm::inverse(rotation) * glm::vec4(ls, 1.0f));
    out.radius = radius;
    out.texelWorld = texel;
    return out;
}

} // namespace horde::frontend

#include "engine/render/Frustum.h"

namespace engine::render {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix: clip-space -w <= x, y, z <= w gives row3 +- row0..2.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : planes_) {
        const float len = glm::length(glm::vec3(p));
        p = len > 0.0f ? p / len : glm::vec4(0, 0, 0, 1);
    }
}

bool Frustum::Touches(const Bounds& box) const {
    const glm::vec3 c = box.center(), e = box.extents();
    for (const glm::vec4& p : planes_) {
        const glm::vec3 n(p);
        const float reach = glm::dot(glm::abs(n), e);
        if (glm::dot(n, c) + p.w + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

bool Frustum::TouchesSphere(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes_) {
        if (glm::dot(glm::vec3(p), centre) + p.w + radius < 0.0f) {
            return false;
        }
    }
    return true;
}

} // namespace engine::render

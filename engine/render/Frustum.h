#pragma once
// The six planes of a view volume taken from a view-projection matrix (perspective or
// orthographic, GL clip space), for culling boxes and spheres against it.
//
//   const engine::render::Frustum f(lightViewProj);
//   if (f.Touches(renderer.worldBounds())) { ... }
#include "engine/render/Mesh.h"

#include <array>
#include <glm/glm.hpp>

namespace engine::render {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProj);
    // False only when the box lies wholly outside one plane (a conservative test: a box near a
    // corner may pass while outside).
    bool Touches(const Bounds& box) const;
    bool TouchesSphere(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_; // inside: dot(xyz, p) + w >= 0, xyz unit length
};

} // namespace engine::render

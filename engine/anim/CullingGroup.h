#pragma once
// Visibility and distance bands of bounding spheres seen from a camera, answered for many
// objects with one call each instead of each object testing the camera itself.
//
//   engine::anim::CullingGroup group;
//   group.SetCamera(cam);
//   group.SetBoundingSpheres(1);
//   group.SetBoundingDistances({farDist, INFINITY});
//   group.SetSphere(0, {zombiePos, 3.0f});
//   group.SetDistanceReferencePoint(cam->transform().position());
//   bool visible = group.IsVisible(0); int band = group.GetDistance(0);  // 0: nearer than farDist
//
// Bands: a sphere's band is the first i with distance < distances[i] (distance from the
// reference point to the sphere's surface), or distances.size() beyond the last. Queries are
// computed when asked, so they always reflect the current camera. Out-of-range indices warn
// once and answer invisible / the last band.
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine::anim {

struct BoundingSphere {
    glm::vec3 position{0.0f};
    float radius = 1.0f;
};

class CullingGroup {
public:
    void SetCamera(const render::Camera* camera) { camera_ = Handle<render::Camera>::From(camera); }
    void SetBoundingSpheres(size_t count) { spheres_.assign(count, BoundingSphere{}); }
    void SetSphere(size_t index, const BoundingSphere& sphere);
    size_t sphereCount() const { return spheres_.size(); }
    // Sorted ascending; NaN entries are dropped with a warning.
    void SetBoundingDistances(std::vector<float> distances);
    void SetDistanceReferencePoint(const glm::vec3& point) { reference_ = point; }

    // False without a live camera.
    bool IsVisible(size_t index) const;
    int GetDistance(size_t index) const;

private:
    Handle<render::Camera> camera_;
    std::vector<BoundingSphere> spheres_;
    std::vector<float> distances_;
    glm::vec3 reference_{0.0f};
};

} // namespace engine::anim

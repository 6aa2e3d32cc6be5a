/*
 * Stores spheres, sorted distance bands, a reference point and a camera handle, and derives each
 * answer from them at query time. Setters filter bad input, so the queries need to check just the
 * index. Visibility depends on the camera while bands depend on the reference point, so moving one
 * does not update the other.
 */
#include "engine/anim/CullingGroup.h"

#include "engine/log/WarnOnce.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

void CullingGroup::SetSphere(size_t index, const BoundingSphere& sphere) {
    if (index >= spheres_.size()) {
        WarnOnce("CullingGroup", "sphere index out of range");
        return;
    }
    // Infinities are refused as well as NaN, and the slot keeps its previous sphere.
    if (!std::isfinite(sphere.position.x) || !std::isfinite(sphere.position.y) ||
        !std::isfinite(sphere.position.z) || !std::isfinite(sphere.radius)) {
        WarnOnce("CullingGroup", "NaN sphere ignored");
        return;
    }
    spheres_[index] = sphere;
}

void CullingGroup::SetBoundingDistances(std::vector<float> distances) {
    // NaN would break the ordering std::sort requires. Infinity passes, so it can serve as a last
    // band without a limit.
    auto nan = std::remove_if(distances.begin(), distances.end(), [](float d) { return std::isnan(d); });
    if (nan != distances.end()) {
        WarnOnce("CullingGroup", "NaN distance bands dropped");
        distances.erase(nan, distances.end());
    }
    std::sort(distances.begin(), distances.end());
    distances_ = std::move(distances);
}

bool CullingGroup::IsVisible(size_t index) const {
    if (index >= spheres_.size()) {
        WarnOnce("CullingGroup", "sphere index out of range");
        return false;
    }
    const render::Camera* cam = camera_.Get();
    if (!cam || !cam->isActiveAndEnabled()) {
        return false;
    }
    return cam->SphereInFrustum(spheres_[index].position, spheres_[index].radius);
}

int CullingGroup::GetDistance(size_t index) const {
    if (index >= spheres_.size()) {
        WarnOnce("CullingGroup", "sphere index out of range");
        return static_cast<int>(distances_.size());
    }
    // Clamping to zero puts a reference point inside the sphere at distance 0. With bands {10, 50}
    // and radius 3, a centre 12 away gives 9 and band 0; a centre 53 away gives exactly 50, which
    // is not below 50, so the result is 2.
    const float d =
        std::max(0.0f, glm::distance(reference_, spheres_[index].position) - spheres_[index].radius);
    for (size_t i = 0; i < distances_.size(); ++i) {
        if (d < distances_[i]) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(distances_.size());
}

} // namespace engine::anim

#pragma once
// Frustum sizes of a perspective camera at a depth along the world z axis (for side-on layouts
// where the camera looks along +Z).
#include <glm/glm.hpp>

namespace engine::render {
class Camera;
}

namespace VARN::Toolkit::CameraUtils {

struct CamBounds {
    float top = 0.0f;
    float bottom = 0.0f;
};

// 2 * |camera z - z| * tan(fov / 2).
float GetFrustumHeightAtZ(const engine::render::Camera& cam, float z);
// The height times the camera's aspect.
float GetFrustumWidthAtZ(const engine::render::Camera& cam, float z);
// Camera y plus and minus half the height at z.
CamBounds GetCamBounds(const engine::render::Camera& cam, float z);
// The camera z at which the frustum is `width` wide at depth z: z - width / (2 tan(fov/2) aspect).
float GetCamZForFrustumWidthAtZ(const engine::render::Camera& cam, float z, float width);

} // namespace VARN::Toolkit::CameraUtils

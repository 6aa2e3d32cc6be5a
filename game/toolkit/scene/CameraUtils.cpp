/*
 * Derives frustum sizes from the camera's field of view, aspect and z distance, with HalfTan as
 * the shared factor.
 */
#include "game/toolkit/scene/CameraUtils.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace VARN::Toolkit::CameraUtils {

namespace {
constexpr float kDegToRad = 0.017453292f;
float HalfTan(const engine::render::Camera& cam) {
    return std::tan(cam.fieldOfView() * 0.5f * kDegToRad);
}
} // namespace

float GetFrustumHeightAtZ(const engine::render::Camera& cam, float z) {
    return 2.0f * std::abs(cam.transform().position().z - z) * HalfTan(cam);
}

float GetFrustumWidthAtZ(const engine::render::Camera& cam, float z) {
    return GetFrustumHeightAtZ(cam, z) * cam.aspect();
}

CamBounds GetCamBounds(const engine::render::Camera& cam, float z) {
    const float half = GetFrustumHeightAtZ(cam, z) * 0.5f;
    const float y = cam.transform().position().y;
    return {y + half, y - half};
}

// Inverse of GetFrustumWidthAtZ, placing the camera on the lower-z side for a positive width. With
// a 90 degree field of view, aspect 1.5, z = 0 and width 30 it gives -10.
float GetCamZForFrustumWidthAtZ(const engine::render::Camera& cam, float z, float width) {
    return z - width / (2.0f * HalfTan(cam) * cam.aspect());
}

} // namespace VARN::Toolkit::CameraUtils

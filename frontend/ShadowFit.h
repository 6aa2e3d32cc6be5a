#pragma once
// Where the sun's shadow map looks: an orthographic box along the light that holds the sphere
// around the camera's view out to the shadow distance. The sphere keeps its size however the
// camera turns and its centre moves in whole texels, so shadow edges do not crawl as the player
// looks around. Needs no GL context.
//
//   ShadowView v = FitShadowView(eye, camRotation, fovY, aspect, near, 40.0f, sunDirection, 2048);
//   // v.viewProj maps world points into the map's clip space; v.texelWorld is a texel in metres
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace horde::frontend {

struct ShadowView {
    glm::mat4 viewProj{1.0f};
    glm::vec3 centre{0.0f}; // of the fitted sphere
    float radius = 0.0f;
    float texelWorld = 0.0f;
};

// `lightDirection` is the way the light travels (need not be unit length; zero is taken as
// straight down). Casters up to `pullback` metres beyond the sphere towards the sun still cast.
ShadowView FitShadowView(const glm::vec3& eye, const glm::quat& cameraRotation, float fovYDegrees,
                         float aspect, float nearClip, float distance, glm::vec3 lightDirection, int mapSize,
                         float pullback = 40.0f);

} // namespace horde::frontend

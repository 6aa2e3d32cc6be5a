/*
 * Checks that the camera's conversions between world, viewport and screen space agree with each
 * other, with the view-projection matrix and with the frustum test. Each test starts with a camera
 * that is moved and turned, so sign or axis mistakes cannot cancel out as they might at the
 * origin. Converted points carry their depth in z, which is what lets a screen or viewport point
 * be taken back to the world. The last test also feeds in settings that must be refused.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace engine::render;

struct CameraFixture : ::testing::Test {
    Scene scene;
    Camera* cam = nullptr;
    void SetUp() override {
        GameObject* go = scene.CreateObject("Camera");
        go->transform().SetPosition({1, 2, -3});
        go->transform().SetRotation(glm::quat(glm::radians(glm::vec3(10, 30, 0))));
        cam = go->AddComponent<Camera>();
        // A screen that is not square makes swapped width and height show up.
        cam->SetScreenSize(1080, 1920);
    }
};

TEST_F(CameraFixture, WorldToScreenAndScreenPointToRayRoundTrip) {
    const glm::vec3 points[] = {{1, 2, 10}, {4, 3, 5}, {-2, 0, 8}, {6, 1, 20}};
    for (const glm::vec3& p : points) {
        const glm::vec3 s = cam->WorldToScreenPoint(p);
        ASSERT_GT(s.z, 0.0f);
        const Ray r = cam->ScreenPointToRay({s.x, s.y});
        // The ray through the pixel passes through the point.
        const glm::vec3 along = r.origin + r.direction * glm::dot(p - r.origin, r.direction);
        // The point was projected onto the ray with a plain dot product, which is right only if
        // the direction has unit length, so this checks that too.
        EXPECT_LT(glm::distance(along, p), 1e-3f) << "screen " << s.x << "," << s.y;
        EXPECT_LT(glm::distance(cam->ScreenToWorldPoint(s), p), 1e-3f);
    }
}

TEST_F(CameraFixture, CentreRayLooksAlongForwardAndBehindIsNegative) {
    // Half of 1080 by 1920, the middle of the screen.
    const Ray centre = cam->ScreenPointToRay({540, 960});
    EXPECT_GT(glm::dot(centre.direction, cam->transform().forward()), 0.9999f);
    // Rays start on the near plane, not at the camera; only for the centre ray is that offset
    // exactly the near distance.
    EXPECT_NEAR(glm::distance(centre.origin, cam->transform().position()), cam->nearClipPlane(), 1e-4f);
    const glm::vec3 behind = cam->transform().position() - cam->transform().forward() * 5.0f;
    EXPECT_LT(cam->WorldToScreenPoint(behind).z, 0.0f);
    // Viewport corners at depth d lie on the frustum's edges.
    const glm::vec3 topRight = cam->ViewportToWorldPoint({1, 1, 10});
    const glm::vec3 v = cam->WorldToViewportPoint(topRight);
    EXPECT_NEAR(v.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v.y, 1.0f, 1e-4f);
    EXPECT_NEAR(v.z, 10.0f, 1e-3f);
}

TEST_F(CameraFixture, ProjectionMatrixAgreesWithScreenPoints) {
    const glm::vec3 p{3, 1, 12};
    const glm::vec4 clip = cam->viewProjectionMatrix() * glm::vec4(p, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec3 s = cam->WorldToScreenPoint(p);
    // Maps -1..1 to pixels, so 0 becomes 540. Neither axis is flipped: screen y grows upwards, as
    // in clip space.
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 1080.0f, s.x, 0.05f);
    EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 1920.0f, s.y, 0.05f);
    EXPECT_GT(clip.w, 0.0f);
}

TEST_F(CameraFixture, FrustumTestAndBadSettings) {
    const glm::vec3 ahead = cam->transform().position() + cam->transform().forward() * 20.0f;
    EXPECT_TRUE(cam->SphereInFrustum(ahead, 1.0f));
    EXPECT_FALSE(
        cam->SphereInFrustum(cam->transform().position() - cam->transform().forward() * 20.0f, 1.0f));
    EXPECT_FALSE(cam->SphereInFrustum(ahead + cam->transform().right() * 100.0f, 1.0f));
    // Same centre as above, far outside the view; only the radius changes the answer.
    EXPECT_TRUE(cam->SphereInFrustum(ahead + cam->transform().right() * 100.0f, 95.0f))
        << "big spheres reach in";
    cam->SetClipPlanes(5.0f, 1.0f);
    cam->SetFieldOfView(std::nanf(""));
    cam->SetScreenSize(0, 100);
    // Near beyond far, a NaN angle and a zero width are each refused, and the values from before
    // the calls stay.
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 0.1f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 60.0f);
    EXPECT_EQ(cam->pixelWidth(), 1080);
}

} // namespace

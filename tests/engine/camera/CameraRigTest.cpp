/*
 * Checks camera shake on its own and then inside a running scene. The first test calls
 * EvaluateImpulse directly and compares it with a decay envelope. The fixture tests build a scene
 * holding a render camera and a CameraBrain, add virtual cameras or impulse sources, step
 * Scene::Frame with fixed times and read the camera object's transform back. Shake is an offset on
 * top of a base pose, which comes from a virtual camera, game code or the object's own transform,
 * so each shake test ends by checking that this pose is left intact.
 */
#include "engine/camera/CameraRig.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace engine::camera;

TEST(ImpulseShake, DecaysToExactlyZeroAtItsDuration) {
    Impulse i;
    // The first, third and fourth numbers return in the bound below as the amplitude 0.5, the
    // duration 0.4 s and the decay rate 6.
    i.def = {0.5f, 10.0f, 0.4f, 6.0f, 2.0f};
    i.velocity = {0, 1, 0};
    float peak = 0.0f;
    glm::vec3 offset, rot;
    for (float t = 0.0f; t < 0.4f; t += 0.005f) {
        EvaluateImpulse(i, t, offset, rot);
        ASSERT_TRUE(std::isfinite(offset.y));
        peak = std::max(peak, std::abs(offset.y));
        // At t = 0.2 the bound is 0.5 * exp(-1.2) * 0.5, about 0.075. The linear factor brings it
        // to zero at 0.4 s, which the exponential alone would not do.
        EXPECT_LE(std::abs(offset.y), 0.5f * std::exp(-6.0f * t) * (1.0f - t / 0.4f) + 1e-6f)
            << "inside the envelope";
        EXPECT_EQ(offset.x, 0.0f) << "along the impulse's direction";
    }
    EXPECT_GT(peak, 0.1f);
    // The duration itself, later times and a negative time must give exact zeros, hence the
    // comparison without a tolerance.
    for (float t : {0.4f, 0.5f, 10.0f, -1.0f}) {
        EvaluateImpulse(i, t, offset, rot);
        EXPECT_EQ(offset, glm::vec3(0.0f));
        EXPECT_EQ(rot, glm::vec3(0.0f));
    }
}

struct RigFixture : ::testing::Test {
    Scene scene;
    GameObject* camObj = nullptr;
    CameraBrain* brain = nullptr;
    void SetUp() override {
        camObj = scene.CreateObject("Main Camera");
        camObj->AddComponent<render::Camera>();
        brain = camObj->AddComponent<CameraBrain>(CameraBrainDef{0.5f, true, 1.0f});
    }
    // The position is set before the component is added, and the object stays at the scene root.
    VirtualCamera* Vcam(const glm::vec3& at, int priority) {
        GameObject* go = scene.CreateObject("Vcam");
        go->transform().SetPosition(at);
        VirtualCameraDef def;
        def.priority = priority;
        return go->AddComponent<VirtualCamera>(def);
    }
};

TEST_F(RigFixture, ShakeRunsOnRealTimeAndLeavesNoOffsetBehind) {
    Vcam({0, 1, 0}, 10);
    auto* src =
        scene.CreateObject("Gun")->AddComponent<ImpulseSource>(ImpulseDef{1.0f, 15.0f, 0.3f, 5.0f, 0.0f});
    // This frame puts the camera at the virtual camera's (0, 1, 0) before the impulse starts, so a
    // distance measured later comes from the shake.
    scene.Frame(0.016);
    src->GenerateImpulse({0.0f, 0.0f, 0.085f});
    scene.clock().SetTimeScale(0.05f); // bullet time does not stretch the shake
    bool moved = false;
    // One displaced frame is enough, because the offset may be close to zero in others.
    for (int i = 0; i < 15; ++i) {
        scene.Frame(0.016);
        moved = moved || glm::distance(camObj->transform().position(), glm::vec3(0, 1, 0)) > 1e-4f;
    }
    EXPECT_TRUE(moved);
    // With the loop above this makes 25 frames, or 0.4 s of real time, past the 0.3 s duration. At
    // a time scale of 0.05 the scaled clock would have moved only 0.02 s and the impulse would
    // still be counted.
    for (int i = 0; i < 10; ++i) {
        scene.Frame(0.016);
    }
    EXPECT_EQ(CameraRig::Of(scene).impulseCount(), 0u);
    EXPECT_LT(glm::distance(camObj->transform().position(), glm::vec3(0, 1, 0)), 1e-6f);
}

TEST_F(RigFixture, ShakeWithoutVirtualCameraDoesNotDrift) {
    camObj->transform().SetPosition({2, 2, 2});
    auto* src =
        scene.CreateObject("Gun")->AddComponent<ImpulseSource>(ImpulseDef{1.0f, 9.0f, 0.5f, 1.0f, 3.0f});
    src->GenerateImpulse({0.3f, 0.3f, 0.0f});
    // Sixty frames cover 0.96 s, well past the 0.5 s duration. With no virtual camera to rewrite
    // the pose, an offset that was not taken off again would add up here.
    for (int i = 0; i < 60; ++i) {
        scene.Frame(0.016);
    }
    EXPECT_LT(glm::distance(camObj->transform().position(), glm::vec3(2, 2, 2)), 1e-5f);
    // Rotation has to return as well; an unrotated object faces +Z.
    EXPECT_GT(glm::dot(camObj->transform().forward(), glm::vec3(0, 0, 1)), 0.99999f);
}

// A camera moved by game code every frame (a follow rig) while shaking.
struct Mover : Component {
    glm::vec3 at{0.0f};
    // The position is written from the struct's own field and not read back from the transform, so
    // `at` stays free of shake and can serve as the reference value.
    void LateUpdate() override {
        at.x += 0.1f;
        transform().SetPosition(at);
    }
};

TEST_F(RigFixture, ShakeOnACameraMovedByGameCodeDoesNotDrift) {
    auto* mover = camObj->AddComponent<Mover>();
    auto* src =
        scene.CreateObject("Gun")->AddComponent<ImpulseSource>(ImpulseDef{1.0f, 9.0f, 0.3f, 1.0f, 3.0f});
    scene.Frame(0.016);
    src->GenerateImpulse({0.0f, 0.5f, 0.0f});
    // Forty frames make 0.64 s, so the 0.3 s shake runs out inside the loop and the check after it
    // can leave out shakeOffset.
    for (int i = 0; i < 40; ++i) {
        scene.Frame(0.016);
        // Each frame: where the game put it, plus this frame's shake only.
        ASSERT_LT(glm::distance(camObj->transform().position(), mover->at + brain->shakeOffset()), 1e-5f);
    }
    EXPECT_LT(glm::distance(camObj->transform().position(), mover->at), 1e-5f);
}

TEST_F(RigFixture, HighestPriorityLivesAndChangesBlend) {
    VirtualCamera* a = Vcam({0, 0, 0}, 10);
    VirtualCamera* b = Vcam({10, 0, 0}, 5);
    scene.Frame(0.016);
    EXPECT_EQ(CameraRig::Of(scene).live(), a);
    EXPECT_EQ(camObj->transform().position(), glm::vec3(0.0f)) << "the first pose is a cut";
    b->SetPriority(20);
    // A quarter of a second is half of the 0.5 s blend set in the fixture. The wide limits of 1
    // and 9 leave the shape of the blend curve open.
    scene.Frame(0.25);
    const float mid = camObj->transform().position().x;
    EXPECT_GT(mid, 1.0f);
    EXPECT_LT(mid, 9.0f);
    EXPECT_TRUE(brain->isBlending());
    scene.Frame(0.3);
    EXPECT_NEAR(camObj->transform().position().x, 10.0f, 1e-4f);
    // Disabling the live camera hands over to the one with priority 10, and two frames of 0.3 s
    // outlast the 0.5 s blend.
    b->SetEnabled(false);
    scene.Frame(0.3);
    scene.Frame(0.3);
    EXPECT_NEAR(camObj->transform().position().x, 0.0f, 1e-4f) << "back to the remaining camera";
}

TEST_F(RigFixture, FollowAndLookAtTargets) {
    GameObject* player = scene.CreateObject("Player");
    GameObject* head = scene.CreateObject("Head");
    player->transform().SetPosition({5, 0, 5});
    head->transform().SetPosition({5, 2, 20});
    VirtualCamera* v = Vcam({0, 0, 0}, 10);
    v->SetFollow(player);
    v->SetFollowOffset({0, 3, -4});
    v->SetLookAt(head);
    scene.Frame(0.016);
    // The followed position replaces the virtual camera's own: (5, 0, 5) + (0, 3, -4) = (5, 3, 1).
    // The player is unrotated, so this does not tell a world offset from a local one.
    EXPECT_LT(glm::distance(camObj->transform().position(), glm::vec3(5, 3, 1)), 1e-4f);
    const glm::vec3 toHead = glm::normalize(glm::vec3(5, 2, 20) - glm::vec3(5, 3, 1));
    EXPECT_GT(glm::dot(camObj->transform().forward(), toHead), 0.9999f);
}

} // namespace

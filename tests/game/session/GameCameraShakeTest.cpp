// The game's main camera answers the effects' "MainCamera" shakes, for the picture only.
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/session/Game.h"
#include "game/toolkit/fx/FXCamShake.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

TEST(GameCameraShake, AMainCameraShakeMovesTheViewOnlyWhileRendering) {
    GameServices services;
    services.contentDir = HORDE_CONTENT_DIR;
    services.dataDir = ::testing::TempDir() + "horde_game_shake_test";
    services.seed = 7;
    engine::data::LoadErrors errors;
    auto game = Game::Create(std::move(services), errors);
    ASSERT_NE(game, nullptr);
    GameInput input;
    game->Step(input, 1.0 / 60.0);
    engine::render::Camera* cam = engine::render::RenderWorld::Of(game->scene()).mainCamera();
    ASSERT_NE(cam, nullptr);

    VARN::Toolkit::FXCamShakeDef shake;
    shake.shakeDuration = 1.0f;
    shake.globalShakeCurve = engine::anim::Curve::Constant(0.0f, 1.0f, 1.0f);
    shake.shakeDeltaMin = shake.shakeDeltaMax = glm::vec3(0.1f, 0.0f, 0.0f);
    VARN::Toolkit::FXCamShake::Shake(game->scene(), "MainCamera", &shake);

    const glm::vec3 logical = cam->transform().position();
    cam->onPreRender.Invoke();
    EXPECT_NEAR(glm::distance(cam->transform().position(), logical), 0.1f, 1e-4f);
    cam->onPostRender.Invoke();
    EXPECT_LT(glm::distance(cam->transform().position(), logical), 1e-5f);
    game->Shutdown();
}

} // namespace
} // namespace horde

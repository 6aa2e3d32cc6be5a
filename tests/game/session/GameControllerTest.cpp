// A game controller's sticks in the input frame move and turn the player of the shipped game:
// the left stick walks him forwards, the right stick turns his view.
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"
#include "game/player/Player.h"
#include "game/session/Game.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

TEST(GameController, LeftStickWalksAndRightStickTurnsTheView) {
    GameServices services;
    services.contentDir = HORDE_CONTENT_DIR;
    services.dataDir = testing::TempDir() + "horde_controller_test";
    services.seed = 7;
    services.level = 1;
    services.autoStart = true;
    engine::data::LoadErrors errors;
    auto game = Game::Create(std::move(services), errors);
    ASSERT_NE(game, nullptr);
    GameInput idle;
    for (int i = 0; i < 30; ++i) {
        game->Step(idle, 1.0 / 60.0);
    }
    Player* player = game->core().CurrentPlayer();
    ASSERT_NE(player, nullptr);
    const engine::render::Camera* cam = engine::render::RenderWorld::Of(game->scene()).mainCamera();
    ASSERT_NE(cam, nullptr);

    const glm::vec3 start = player->transform().position();
    const glm::vec3 facing = cam->transform().forward();
    GameInput walk;
    walk.frame.leftStick = {0.0f, 1.0f};
    for (int i = 0; i < 60; ++i) {
        game->Step(walk, 1.0 / 60.0);
    }
    const glm::vec3 moved = player->transform().position() - start;
    EXPECT_GT(glm::length(glm::vec2(moved.x, moved.z)), 0.5f) << "a second of full stick walks";
    EXPECT_GT(glm::dot(glm::vec2(moved.x, moved.z), glm::vec2(facing.x, facing.z)), 0.0f) << "forwards";

    const glm::vec3 before = cam->transform().forward();
    GameInput look;
    look.frame.rightStick = {1.0f, 0.0f};
    for (int i = 0; i < 30; ++i) {
        game->Step(look, 1.0 / 60.0);
    }
    const glm::vec3 after = cam->transform().forward();
    EXPECT_LT(glm::dot(glm::vec2(before.x, before.z), glm::vec2(after.x, after.z)), 0.99f)
        << "half a second of right stick turns the view";
    game->Shutdown();
}

} // namespace
} // namespace horde

// The game's face: created from a content folder, stepped frame by frame, shut down.
#include "game/session/Game.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"
#include "game/ui/GameUI.h"
#include "game/ui/hud/UICoreGame.h"
#include "game/ui/meta/UIRootController.h"
#include "game/zombies/ZombiesController.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

std::unique_ptr<Game> MakeGame(engine::data::LoadErrors& errors, bool autoStart = true) {
    GameServices services;
    services.contentDir = HORDE_CONTENT_DIR;
    services.dataDir = ::testing::TempDir() + "horde_game_test";
    services.seed = 7;
    services.level = 1; // level 0 is the tutorial, which the application runs
    services.autoStart = autoStart;
    return Game::Create(std::move(services), errors);
}

TEST(Game, StartsTheLevelAndPlaysItFrameByFrameToItsEnd) {
    engine::data::LoadErrors errors;
    auto game = MakeGame(errors);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(errors.empty());
    CoreController& core = game->core();
    EXPECT_TRUE(core.CurrentState() == &core.GS_STARTED || core.CurrentState() == &core.GS_WAVE);
    EXPECT_NE(engine::render::RenderWorld::Of(game->scene()).mainCamera(), nullptr)
        << "something to draw from";

    GameInput input;
    int offersTaken = 0;
    for (int i = 0;
         i < 60 * 120 && core.CurrentState() != &core.GS_WON && core.CurrentState() != &core.GS_GAME_OVER;
         ++i) {
        // A player who kills everything at once: the waves' kill goals complete.
        if (ZombiesController* zombies = core.zombiesController()) {
            zombies->DebugKillAllZombies();
        }
        game->Step(input, 1.0 / 60.0);
        // Between waves the loot screen waits for the player's choice.
        UIWaveLootChoices* loot = game->ui()->root()->coreGame.get()->wavesLoot.get();
        if (game->ui()->WaveLootOpen() && !loot->currentLootsChoice.empty()) {
            loot->currentLootsChoice.front().Get()->Collect();
            ++offersTaken;
        }
    }
    EXPECT_GT(offersTaken, 0);
    // Each choice starts the next wave: the level is won.
    EXPECT_EQ(core.CurrentState(), &core.GS_WON);
    // What the player heard, from the shipped sounds: the ambiance's music, a stinger at each
    // wave's start and end, the victory theme; zombies moan where they stand.
    const engine::audio::NullAudioBackend* heard =
        engine::audio::AudioSystem::Of(game->scene()).nullBackend();
    ASSERT_NE(heard, nullptr);
    int music = 0;
    for (const auto& v : heard->started) {
        music += v.clip.starts_with("music_") && v.clip != "music_menu" && v.loop ? 1 : 0;
        if (v.clip.starts_with("zombie_moan_")) {
            EXPECT_FLOAT_EQ(v.spatialBlend, 1.0f);
        }
        EXPECT_TRUE(v.asset && !v.asset->file.empty()) << v.clip << " is not a shipped sound";
    }
    EXPECT_EQ(music, 1);
    EXPECT_EQ(heard->StartCount("wave_start"), offersTaken + 1);
    EXPECT_EQ(heard->StartCount("wave_cleared"), offersTaken); // the last one ends in the victory theme
    EXPECT_EQ(heard->StartCount("victory_theme"), 1);
    EXPECT_GT(heard->started.size(), 10u);
    game->Shutdown();
    game->Step(input, 1.0 / 60.0); // after shut-down: nothing, no crash
}

TEST(Game, WithoutAutoStartWaitsWarmedUp) {
    engine::data::LoadErrors errors;
    auto game = MakeGame(errors, false);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->core().CurrentState(), &game->core().GS_WARMUP);
}

TEST(Game, BadContentGivesNoGameAndEveryError) {
    GameServices services;
    services.contentDir = std::string(HORDE_TEST_DATA_DIR) + "/bad_content";
    engine::data::LoadErrors errors;
    EXPECT_EQ(Game::Create(std::move(services), errors), nullptr);
    EXPECT_GT(errors.size(), 1u);
}

} // namespace
} // namespace horde

// The game face with the whole application: it waits behind the menus, a game played from
// there ends back at the menus, and what was won is in the save file of the data folder.
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AppController.h"
#include "game/core/AppControllerScene.h"
#include "game/core/CoreController.h"
#include "game/save/PersitantDataUtils.h"
#include "game/session/Game.h"
#include "game/session/InputScriptPlayer.h"
#include "game/testing/LaunchWithMenus.h"
#include "game/testing/TempFolder.h"
#include "game/tuto/TutoController.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace horde {
namespace {

class GameWithMenus : public ::testing::Test {
protected:
    std::unique_ptr<Game> Launch() { return test::LaunchWithMenus(folder.path(), 5); }
    void TearDown() override { engine::SetPersistentDataPath({}); }
    void Run(Game& game, const std::string& script, double seconds) {
        InputScriptPlayer player(InputScript::Parse(script), game);
        for (int i = 0; i < seconds * 60 && !player.finished(); ++i) {
            GameInput input;
            player.Update(1.0 / 60.0, input);
            game.Step(input, 1.0 / 60.0);
        }
        EXPECT_TRUE(player.finished());
        EXPECT_TRUE(player.warnings().empty()) << player.warnings().front();
    }
    test::TempFolder folder;
};

TEST_F(GameWithMenus, WaitsBehindTheMenusThenPlaysTheSavedLevelAndComesBack) {
    auto game = Launch();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->app(), nullptr);
    CoreController& core = game->core();
    EXPECT_EQ(core.CurrentState(), &core.GS_PREWARMUP) << "nothing plays before the start button";

    // A player past the tutorial: one left unfinished would reset the data at the next launch.
    if (TutoController* tuto = game->appScene()->tuto) {
        tuto->SetEnded(true);
    }
    // The first start's idle coins, the start button, a win and the victory's continue.
    Run(*game,
        "wait-screen IdlePopup 5\ntap IdlePopup/Panel/Collect\nwait 1\ntap Play\nwait-screen CoreGame 10\n"
        "debug WIN\nwait-screen Victory 5\ntap Victory/ContinueNoCoins\nwait-screen MainMenu 5\n",
        60);
    for (int i = 0; i < 120; ++i) {
        game->Step({}, 1.0 / 60.0);
    }
    EXPECT_EQ(core.CurrentState(), &core.GS_PREWARMUP) << "back at the menus, not in a next game";
    EXPECT_FLOAT_EQ(game->scene().clock().timeScale(), 1.0f);
    EXPECT_EQ(game->app()->GetPlayerLevel(), 1);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.path()) / "savedData.json"));
    game->Shutdown();
    game.reset();

    // The next launch finds the progress.
    auto again = Launch();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->app()->GetPlayerLevel(), 1);
    again->Shutdown();
}

} // namespace
} // namespace horde

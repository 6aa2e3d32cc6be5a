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

TEST(GameContentCheck, AnUpgradeOnSaleThatNothingReadsRefusesTheGame) {
    test::TempFolder folder;
    const std::filesystem::path copy = std::filesystem::path(folder.path()) / "content";
    std::filesystem::copy(HORDE_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    const std::string file = (copy / "meta" / "upgrades.json").string();
    std::string text = test::ReadAll(file);
    const std::string last = "\"typeId\": \"range_trophy\"";
    ASSERT_NE(text.find(last), std::string::npos);
    text.replace(text.find(last), last.size(), "\"typeId\": \"golden_gun\"");
    test::WriteAll(file, text);

    GameServices services;
    services.contentDir = copy.string();
    services.dataDir = folder.path();
    services.menus = true;
    engine::data::LoadErrors errors;
    EXPECT_EQ(Game::Create(std::move(services), errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].path, "/upgradableList/3/typeId");
    EXPECT_NE(errors[0].message.find("\"golden_gun\" has no reader"), std::string::npos);
    // The street's trophy now reads an upgrade that is not on sale: said too, where it is written.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].file.find("street.json"), std::string::npos);
    engine::SetPersistentDataPath({});
}

} // namespace
} // namespace horde

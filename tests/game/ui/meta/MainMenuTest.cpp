/*
 * Runs the main menu on the real content behind a fake application that counts warm-ups and
 * starts. A tap on Play warms the level up and raises the loading screen at once, but the start
 * comes only some frames later, so the tests wait for it with RunUntil. Application state such as
 * playerLevel is set before the interface is built, and one frame must run before the menu is
 * examined.
 */
#include "game/testing/TempFolder.h"
#include "game/ui/meta/UILoadingScreen.h"
#include "game/ui/meta/UIMainMenu.h"
#include "tests/game/ui/meta/MetaUiFixture.h"

#include <filesystem>
#include <fstream>

namespace horde::testing {
namespace {

class MainMenuTest : public MetaUiFixture {
protected:
    UIMainMenu& menu() { return *root().mainMenu.get(); }
};

TEST_F(MainMenuTest, AmbianceStripMarksTheLevelTheNextGamePlays) {
    // Four levels per ambiance in the default content; no level has been prepared yet.
    struct Case {
        long long playerLevel;
        int current;
    };
    // The current mark is the remainder of the level by four: level 7 gives mark 3 with marks 0 to
    // 2 done, and level 8 opens a new ambiance at mark 0 with none done.
    for (const Case& c : {Case{0, 0}, Case{5, 1}, Case{7, 3}, Case{8, 0}}) {
        SCOPED_TRACE(c.playerLevel);
        app.playerLevel = c.playerLevel;
        BuildUi();
        UIAmbiancesProgression* strip = menu().ambiances.get();
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->marks().size(), 4u);
        for (int i = 0; i < 4; ++i) {
            auto* anim = strip->marks()[static_cast<size_t>(i)].Get()->anim.get();
            ASSERT_NE(anim, nullptr);
            EXPECT_EQ(anim->GetBool("Current"), i == c.current) << i;
            EXPECT_EQ(anim->GetBool("Done"), i < c.current) << i;
        }
        // Assigning straight to ui would build the new interface while the old one still stood in
        // the scene, so the old one goes first.
        ui.reset();
        Frames(1);
    }
}

TEST_F(MainMenuTest, ShownBeforeAnyGameWithLevelAndVersion) {
    app.playerLevel = 4;
    BuildUi();
    ASSERT_NE(root().mainMenu.get(), nullptr);
    EXPECT_TRUE(menu().gameObject().activeSelf());
    EXPECT_FALSE(root().coreGame->gameObject().activeSelf());
    // Levels count from 0 in the application and from 1 on screen, so 4 reads as 5.
    EXPECT_EQ(menu().level->targetValue(), 5);
    // Through the locale's formats.
    EXPECT_EQ(menu().level->text.Get()->text, "Level 5");
    EXPECT_EQ(menu().bestScore->text.Get()->text, "Best 0");
    EXPECT_FALSE(menu().version->text.empty());
    EXPECT_EQ(app.warmups, 0);
}

TEST_F(MainMenuTest, DoubleTapOnPlayWarmsUpOnceThenStartsOneGame) {
    BuildUi();
    engine::ui::Button* play = menu().startButton.get();
    ASSERT_NE(play, nullptr);
    play->Press();
    Frames(2);
    // The loading screen is already up, so this tap must add neither a warm-up nor a start.
    play->Press();
    UILoadingScreen* loading = menu().uILoadingScreen.get();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->gameObject().activeSelf());
    EXPECT_EQ(app.warmups, 1);

    // The loading screen holds for its minimum duration before the game starts.
    Frames(30);
    EXPECT_EQ(app.goes, 0);
    ASSERT_TRUE(RunUntil([&] { return app.goes > 0; }, 5.0));
    // A few frames more let a second start, if there were one, show up in the count.
    Frames(5);
    EXPECT_EQ(app.goes, 1);
    EXPECT_EQ(app.warmups, 1);
    EXPECT_FALSE(loading->gameObject().activeSelf());
    EXPECT_FALSE(menu().gameObject().activeSelf());
    EXPECT_TRUE(root().coreGame->gameObject().activeSelf());
}

// Nothing is pressed: the single frame in BuildUi already resets the tutorial and warms up, and
// the start follows by itself.
TEST_F(MainMenuTest, PendingTutorialAtLevelZeroStartsAGameAtOnce) {
    app.tutorialPending = true;
    BuildUi();
    EXPECT_EQ(app.tutorialResets, 1);
    EXPECT_EQ(app.warmups, 1);
    ASSERT_TRUE(RunUntil([&] { return app.goes == 1; }, 5.0));
}

TEST_F(MainMenuTest, AMissingPlayButtonIsWarnedOnceAndAPlaceholderStillStartsTheGame) {
    // The shipped interface with the main menu's Play button taken out.
    test::TempFolder folder;
    namespace fs = std::filesystem;
    const fs::path content = fs::path(HORDE_CONTENT_DIR);
    fs::copy(content / "ui", fs::path(folder.path()) / "ui");
    fs::copy(content / "locales", fs::path(folder.path()) / "locales");
    const fs::path menuFile = fs::path(folder.path()) / "ui" / "main_menu.json";
    engine::data::Json menuJson = engine::data::Json::parse(std::ifstream(menuFile));
    auto& children = menuJson["root"]["children"];
    for (auto it = children.begin(); it != children.end(); ++it) {
        if ((*it)["name"] == "Play") {
            // Erasing invalidates the iterator, so the loop has to end here.
            children.erase(it);
            break;
        }
    }
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Create reads it.
    std::ofstream(menuFile) << menuJson.dump(1);

    engine::LogCapture log;
    ui = GameUI::Create(scene, folder.path(), &app);
    ASSERT_NE(ui, nullptr);
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "main_menu"), 1);

    engine::ui::Button* play = menu().startButton.get();
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->gameObject().activeInHierarchy());
    play->Press();
    ASSERT_TRUE(RunUntil([&] { return app.goes == 1; }, 5.0));
}

} // namespace
} // namespace horde::testing

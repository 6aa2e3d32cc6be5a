#include "game/ui/meta/UILoadingScreen.h"
#include "game/ui/meta/UIMainMenu.h"
#include "tests/game/ui/meta/MetaUiFixture.h"

namespace horde::testing {
namespace {

class MainMenuTest : public MetaUiFixture {
protected:
    UIMainMenu& menu() { return *root().mainMenu.get(); }
};

TEST_F(MainMenuTest, ShownBeforeAnyGameWithLevelAndVersion) {
    app.playerLevel = 4;
    BuildUi();
    ASSERT_NE(root().mainMenu.get(), nullptr);
    EXPECT_TRUE(menu().gameObject().activeSelf());
    EXPECT_FALSE(root().coreGame->gameObject().activeSelf());
    EXPECT_EQ(menu().level->targetValue(), 5);
    EXPECT_FALSE(menu().version->text.empty());
    EXPECT_EQ(app.warmups, 0);
}

TEST_F(MainMenuTest, DoubleTapOnPlayWarmsUpOnceThenStartsOneGame) {
    BuildUi();
    engine::ui::Button* play = menu().startButton.get();
    ASSERT_NE(play, nullptr);
    play->Press();
    Frames(2);
    play->Press();
    UILoadingScreen* loading = menu().uILoadingScreen.get();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->gameObject().activeSelf());
    EXPECT_EQ(app.warmups, 1);

    // The loading screen holds for its minimum duration before the game starts.
    Frames(30);
    EXPECT_EQ(app.goes, 0);
    ASSERT_TRUE(RunUntil([&] { return app.goes > 0; }, 5.0));
    Frames(5);
    EXPECT_EQ(app.goes, 1);
    EXPECT_EQ(app.warmups, 1);
    EXPECT_FALSE(loading->gameObject().activeSelf());
    EXPECT_FALSE(menu().gameObject().activeSelf());
    EXPECT_TRUE(root().coreGame->gameObject().activeSelf());
}

TEST_F(MainMenuTest, PendingTutorialAtLevelZeroStartsAGameAtOnce) {
    app.tutorialPending = true;
    BuildUi();
    EXPECT_EQ(app.tutorialResets, 1);
    EXPECT_EQ(app.warmups, 1);
    ASSERT_TRUE(RunUntil([&] { return app.goes == 1; }, 5.0));
}

} // namespace
} // namespace horde::testing

// The menus driven by the real application controller and its meta controllers.
#include "engine/ui/UiSystem.h"
#include "game/core/app/AppFixture.h"
#include "game/meta/leaderboard/LeaderboardController.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/save/PersitantDataUtils.h"
#include "game/toolkit/localization/LocalizedText.h"
#include "game/ui/GameUI.h"
#include "game/ui/meta/AppUILink.h"
#include "game/ui/meta/UIIdleRewardMenu.h"
#include "game/ui/meta/UIMainMenu.h"
#include "game/ui/meta/UIRootController.h"
#include "game/ui/meta/UISettings.h"
#include "game/ui/widgets/UIPoppingCounter.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

class MetaMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Build();
        scene().AddSystem<engine::ui::UiSystem>(scene());
        scene().GetSystem<engine::ui::UiSystem>()->SetScreenSize({720.0f, 1280.0f});
        link = std::make_unique<AppUILink>(w.world.game, w.app);
        ui = GameUI::Create(scene(), HORDE_CONTENT_DIR, link.get());
        ASSERT_NE(ui, nullptr);
        Frames(1);
    }
    void TearDown() override { ui.reset(); }

    engine::Scene& scene() { return w.world.scene; }
    UIRootController& root() { return *ui->root(); }
    UIMainMenu& menu() { return *root().mainMenu.get(); }
    UIIdleRewardMenu& idle() { return *root().idleRewardsPopup.get(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene().Frame(1.0 / 60.0);
        }
    }
    glm::vec2 CentreOf(engine::GameObject& go) {
        return go.GetComponent<engine::ui::RectTransform>()->ScreenBounds().center();
    }
    // A touch pressed and released at a screen point.
    void Tap(glm::vec2 at) {
        auto* system = scene().GetSystem<engine::ui::UiSystem>();
        system->PointerDown(0, at);
        system->PointerUp(0, at);
    }
    void CollectIdle() {
        if (idle().gameObject().activeSelf()) {
            idle().collectBtn->Press();
            Frames(30);
        }
    }
    std::vector<UIUpgradeButton*> UpgradeButtons() {
        std::vector<UIUpgradeButton*> out;
        for (const auto& h : menu().uiUpgradeMenu->buttons) {
            out.push_back(h.Get());
        }
        return out;
    }

    test::AppWorld w;
    std::unique_ptr<AppUILink> link;
    std::unique_ptr<GameUI> ui;
};

TEST_F(MetaMenusTest, IdleCoinsAreOfferedOverTheFrozenMenuAndCollectedOnce) {
    // A fresh save counts the whole capped absence: 4 h at the first level's 60 coins an hour.
    ASSERT_TRUE(idle().gameObject().activeSelf());
    EXPECT_TRUE(menu().gameObject().activeSelf());
    EXPECT_EQ(scene().clock().timeScale(), 0.0f);
    EXPECT_EQ(idle().currency->targetValue(), 240);
    // No video to watch: the double button is hidden, and a tap where it would be does nothing.
    engine::GameObject& doubleBtn = idle().doubleBtn->gameObject();
    EXPECT_FALSE(doubleBtn.activeSelf());
    Frames(20); // the popup's show animation
    // The double button's place in the layout: 125 units below the collect button.
    Tap(CentreOf(idle().collectBtn->gameObject()) - glm::vec2(0.0f, 125.0f));
    idle().DoubleAndQuit();
    EXPECT_EQ(w.Coins(), 0);
    EXPECT_TRUE(idle().gameObject().activeSelf());

    // A real tap on Collect, then a second one while the popup hides.
    Tap(CentreOf(idle().collectBtn->gameObject()));
    idle().collectBtn->Press();
    EXPECT_EQ(w.Coins(), 240);
    EXPECT_EQ(scene().clock().timeScale(), 1.0f);
    Frames(30);
    EXPECT_FALSE(idle().gameObject().activeSelf());
    auto* coins = menu().gameObject().GetComponentInChildren<UICoins>();
    ASSERT_NE(coins, nullptr);
    EXPECT_GT(coins->flying(), 0); // 24 coins fly into the counter
    EXPECT_EQ(coins->coinsCounter->targetValue(), 240);
    ASSERT_TRUE(w.world.RunUntil([&] { return coins->flying() == 0; }, 10.0));
    EXPECT_EQ(w.Coins(), 240);
}

TEST_F(MetaMenusTest, SettingsSwitchesAreSavedAtOnce) {
    CollectIdle();
    menu().settingsButton->Press();
    UISettings& settings = *menu().settings.get();
    ASSERT_TRUE(settings.gameObject().activeSelf());
    for (auto* t :
         {settings.vibrationToggle.get(), settings.soundsToggle.get(), settings.musicToggle.get()}) {
        EXPECT_TRUE(t->isOn());
    }
    settings.vibrationToggle->SetIsOn(false);
    settings.musicToggle->SetIsOn(false);
    // What is on disk, not only in memory.
    SavedData onDisk;
    ASSERT_TRUE(PersitantDataUtils::LoadData(w.app.save->dataPath, onDisk));
    EXPECT_FALSE(onDisk.vibrationEnabled);
    EXPECT_TRUE(onDisk.audioEnabled);
    EXPECT_FALSE(onDisk.musicEnabled);
    EXPECT_FALSE(settings.gdprButton->activeSelf()); // privacy consent does not apply

    // Reopened after a change made elsewhere: the switches follow the saved settings.
    settings.Hide();
    w.app.settings->SetAudioEnabled(false);
    settings.Show();
    EXPECT_FALSE(settings.soundsToggle->isOn());
}

TEST_F(MetaMenusTest, ShadowQualityStepsOffLowHighFromItsButton) {
    using engine::render::ShadowQuality;
    CollectIdle();
    menu().settingsButton->Press();
    UISettings& settings = *menu().settings.get();
    Frames(20);
    auto& render = engine::render::RenderWorld::Of(scene()).settings();
    auto* value = settings.shadowsValue.get()->GetComponent<VARN::Toolkit::Localization::LocalizedText>();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->key, "shadows_high");
    EXPECT_EQ(render.shadows, ShadowQuality::High);
    // Real taps on the row, as a finger would: high, then off, low and high again.
    const glm::vec2 at = CentreOf(settings.shadowsButton->gameObject());
    for (ShadowQuality expected : {ShadowQuality::Off, ShadowQuality::Low, ShadowQuality::High}) {
        Tap(at);
        EXPECT_EQ(render.shadows, expected);
        EXPECT_EQ(value->key, std::string("shadows_") + engine::render::ToString(expected));
    }
    Tap(at);
    EXPECT_EQ(w.app.settings->ShadowQuality(), ShadowQuality::Off);
}

TEST_F(MetaMenusTest, UpgradeButtonsShowTheirStateAndBuyWithCoins) {
    CollectIdle(); // 240 coins
    std::vector<UIUpgradeButton*> buttons = UpgradeButtons();
    ASSERT_EQ(buttons.size(), w.meta->upgrades.upgradableList.size());
    struct Row {
        size_t index;
        std::string cost;
        bool canUpgrade;
    };
    // idle_income 100, score_multiplier 200, range_target_hp 150, range_trophy 1000.
    for (const Row& r :
         {Row{0, "100", true}, Row{1, "200", true}, Row{2, "150", true}, Row{3, "1000", false}}) {
        SCOPED_TRACE(r.index);
        UIUpgradeButton& b = *buttons[r.index];
        EXPECT_EQ(b.level->text, "LVL 1");
        EXPECT_EQ(b.costText->text, r.cost);
        EXPECT_EQ(b.anim->GetBool("CanUpgrade"), r.canUpgrade);
        EXPECT_FALSE(b.anim->GetBool("Free"));
        EXPECT_EQ(b.button->interactable, r.canUpgrade);
    }
    EXPECT_EQ(buttons[0]->name->text, "Idle income");

    int purchases = 0;
    engine::Subscription s =
        buttons[0]->onPurchase.Subscribe([&](const UpgradableSimpleFloat&) { ++purchases; });
    buttons[0]->button->Press();
    EXPECT_EQ(w.Coins(), 140);
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(buttons[0]->level->text, "LVL 2");
    EXPECT_EQ(buttons[0]->costText->text, "250");
    EXPECT_EQ(buttons[0]->anim->lastState(), "Upgrade");
    // The other buttons follow the new balance.
    EXPECT_FALSE(buttons[2]->anim->GetBool("CanUpgrade"));
    EXPECT_FALSE(buttons[2]->button->interactable);

    // A free offer makes an unaffordable upgrade clickable; the video is declined, so nothing
    // is bought and the offer stays.
    UpgradableController& up = *w.app.upgrades;
    up.currentFreeUpgrades.push_back(w.meta->upgrades.upgradableList[1].Type());
    up.onFreeItemsUpdated.Invoke();
    EXPECT_TRUE(buttons[1]->anim->GetBool("Free"));
    EXPECT_TRUE(buttons[1]->button->interactable);
    buttons[1]->button->Press();
    EXPECT_EQ(w.Coins(), 140);
    EXPECT_EQ(buttons[1]->level->text, "LVL 1");
    EXPECT_TRUE(buttons[1]->anim->GetBool("Free"));

    // The trophy has two levels: bought once, it is at its last.
    w.app.inventory->AddCurrencies(1000);
    EXPECT_TRUE(buttons[3]->button->interactable);
    buttons[3]->button->Press();
    EXPECT_EQ(w.Coins(), 140);
    EXPECT_EQ(buttons[3]->costText->text, "MAX");
    EXPECT_FALSE(buttons[3]->button->interactable);
}

TEST_F(MetaMenusTest, EndScreensShowThePlayersRankAmongInventedRows) {
    CollectIdle();
    const int before = w.Saved().playerRank;
    w.WinCurrentLevel(100);
    Frames(1);
    ASSERT_TRUE(root().victory->gameObject().activeSelf());
    UILeaderBoard& board = *root().victory->leaderBoard.get();
    ASSERT_TRUE(board.gameObject().activeInHierarchy());
    const int rank = w.Saved().playerRank;
    EXPECT_LT(rank, before);
    EXPECT_EQ(board.rankWinInitial, before - rank);
    EXPECT_EQ(board.rankWin->targetValue(), before - rank);
    ASSERT_EQ(board.slots.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(board.slots[i]->rankLabel->text, "#" + std::to_string(rank - 4 + static_cast<int>(i)));
        EXPECT_FALSE(board.slots[i]->nameLabel->text.empty());
    }
    EXPECT_EQ(board.slots[4]->nameLabel->text, "You");
    EXPECT_EQ(board.slots[4]->rankLabel->text, "#" + std::to_string(rank));

    // Back to the menus: the main menu shows the next level.
    w.BackToMenus();
    Frames(2);
    EXPECT_TRUE(menu().gameObject().activeSelf());
    EXPECT_FALSE(root().victory->gameObject().activeSelf());
    EXPECT_EQ(menu().level->targetValue(), 2);

    // A defeat moves the rank down; the rows start ten above it.
    w.app.app->GoCurrentLevel();
    w.app.app->Go();
    w.core().GameOver();
    Frames(1);
    UILeaderBoard& lost = *root().gameOver->leaderBoard.get();
    const int after = w.Saved().playerRank;
    EXPECT_GT(after, rank);
    EXPECT_EQ(lost.slots[0]->rankLabel->text, "#" + std::to_string(after - 10));
}

TEST_F(MetaMenusTest, PlayStartsThePlayersLevelAndLeavingShowsTheMenuAgain) {
    CollectIdle();
    menu().startButton->Press();
    menu().startButton->Press();
    ASSERT_TRUE(w.world.RunUntil(
        [&] { return w.world.State() == &w.core().GS_STARTED || w.world.State() == &w.core().GS_WAVE; },
        5.0));
    EXPECT_TRUE(root().coreGame->gameObject().activeSelf());
    EXPECT_FALSE(menu().gameObject().activeSelf());
    w.app.app->Quit();
    Frames(2);
    EXPECT_TRUE(menu().gameObject().activeSelf());
}

} // namespace
} // namespace horde

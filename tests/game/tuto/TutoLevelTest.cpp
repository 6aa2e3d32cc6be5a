// The shipped tutorial on the shipped first level: the whole script, driven through the game
// objects the way a player's run would raise each event.
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "game/core/AppContent.h"
#include "game/core/AppController.h"
#include "game/core/AppControllerScene.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/core/TimeManager.h"
#include "game/items/AppInventoryController.h"
#include "game/level/Chest.h"
#include "game/level/Section.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/player/Player.h"
#include "game/player/PlayerDirArrow.h"
#include "game/player/PlayerServices.h"
#include "game/save/PersitantDataUtils.h"
#include "game/save/SavedDataController.h"
#include "game/testing/RunFrames.h"
#include "game/testing/TempFolder.h"
#include "game/toolkit/random/SharedRandom.h"
#include "game/tuto/TutoController.h"
#include "game/tuto/TutoLevelObj.h"
#include "game/zombies/ZombiesController.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

class TutoLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        PersitantDataUtils::SetPersistentDataPath(temp.path());
        engine::SetPersistentDataPath(temp.path());
        VARN::Toolkit::SharedRandom::Seed(5);
        engine::data::LoadErrors errors;
        content = LoadGameContent(HORDE_CONTENT_DIR, errors);
        meta = LoadAppContent(HORDE_CONTENT_DIR, errors);
        for (const auto& e : errors) {
            ADD_FAILURE() << e.ToString();
        }
        ASSERT_TRUE(meta->tuto.has_value());
        prefs = std::make_unique<engine::Preferences>(engine::Preferences::DefaultFile());
        game = BuildGameScene(scene, *content, 5);
        ASSERT_TRUE(AddPlayerServices(scene, game.root, *game.core, HORDE_CONTENT_DIR, errors));
        AppServices services;
        services.preferences = prefs.get();
        services.seed = 5;
        app = BuildAppScene(scene, game, *meta, services);
        ASSERT_NE(app.tuto, nullptr);
        scene.Frame(1.0 / 60.0);
    }
    void TearDown() override {
        scene.Clear();
        engine::SetPersistentDataPath({});
    }
    std::string StepId() const {
        const TutoStep* s = app.tuto->CurrentStep();
        return s ? s->id : "none";
    }
    bool RunUntilStep(const std::string& id, double seconds) {
        return test::RunFramesUntil(
            scene, [&] { return StepId() == id; }, seconds);
    }
    CoreController& core() { return *game.core; }
    Player& player() { return *core().CurrentPlayer(); }

    test::TempFolder temp;
    engine::LogCapture log;
    std::unique_ptr<GameContent> content;
    std::unique_ptr<AppContent> meta;
    std::unique_ptr<engine::Preferences> prefs;
    engine::Scene scene;
    GameScene game;
    AppScene app;
};

TEST_F(TutoLevelTest, TheFirstLevelTeachesEveryStepAndEndsForGood) {
    app.app->GoCurrentLevel();
    app.app->Go();
    ASSERT_EQ(StepId(), "move");
    ASSERT_NE(core().CurrentSection(), nullptr);
    EXPECT_EQ(core().CurrentSection()->gameObject().name().rfind("tutorial", 0), 0u);
    EXPECT_FALSE(player().CanShoot);
    TutoLevelObj* target = app.tuto->FindLevelObj("MoveTarget");
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->gameObject().activeSelf());
    ASSERT_TRUE(app.tuto->targetArrow->activeSelf());
    // Both arrows show the way: the marker above the pad, the player's own towards it.
    scene.Frame(1.0 / 60.0);
    EXPECT_LT(glm::distance(glm::vec2(app.tuto->targetArrow->transform().position().x,
                                      app.tuto->targetArrow->transform().position().z),
                            glm::vec2(target->transform().position().x, target->transform().position().z)),
              0.01f);
    ASSERT_NE(player().dirArrow, nullptr);
    engine::GameObject* dir = player().dirArrow->dirArrow.Get();
    ASSERT_NE(dir, nullptr);
    EXPECT_TRUE(dir->activeInHierarchy());
    glm::vec3 toPad = target->transform().position() - player().transform().position();
    toPad.y = 0.0f;
    EXPECT_GT(glm::dot(dir->transform().forward(), glm::normalize(toPad)), 0.99f);

    // Walking onto the pad: the player's capsule enters its trigger.
    player().transform().SetPosition(target->transform().position() + glm::vec3(0, 0.05f, 0));
    ASSERT_TRUE(RunUntilStep("aim", 2.0));
    EXPECT_FALSE(target->gameObject().activeSelf());
    EXPECT_TRUE(player().CanShoot);
    ZombiesController* zombies = core().zombiesController();
    ASSERT_NE(zombies, nullptr);
    EXPECT_EQ(zombies->ActiveCount(), 1) << "one zombie at the first tutorial point, none from the wave";
    scene.Frame(1.0 / 60.0);
    EXPECT_FALSE(dir->activeInHierarchy()) << "the way is shown only while there is one";
    // The lesson is to aim: the zombie comes from aside, out of the crosshair's line.
    {
        ASSERT_EQ(zombies->ActiveZombies().size(), 1u);
        engine::GameObject* first = zombies->ActiveZombies()[0].Get();
        ASSERT_NE(first, nullptr);
        glm::vec3 toZombie = first->transform().position() - player().transform().position();
        toZombie.y = 0.0f;
        glm::vec3 ahead = player().transform().forward();
        ahead.y = 0.0f;
        EXPECT_LT(glm::dot(glm::normalize(toZombie), glm::normalize(ahead)), std::cos(glm::radians(8.0f)));
    }

    // A kill at once still leaves the lesson on screen for its minimum.
    zombies->DebugKillAllZombies();
    EXPECT_FALSE(RunUntilStep("kill", 2.5));
    ASSERT_TRUE(RunUntilStep("kill", 1.0));
    ASSERT_TRUE(RunUntilStep("group", 3.0));
    EXPECT_EQ(zombies->ActiveCount(), 3);
    EXPECT_EQ(core().overrideNextChestCount, 1);

    std::vector<Chest*> offered;
    engine::Subscription chests =
        core().onWaveCompleted.Subscribe([&](const std::vector<Chest*>& c) { offered = c; });
    zombies->DebugKillAllZombies();
    ASSERT_TRUE(RunUntilStep("loot", 10.0));
    EXPECT_EQ(offered.size(), 1u) << "the forced reward comes alone";

    // The choice taken, the last wave starts: only a grenade can kill now.
    game.timeManager->ResetTimeScale();
    core().NextWave();
    ASSERT_EQ(StepId(), "grenade");
    EXPECT_FALSE(player().CanShoot);
    player().onThrowGrenade.Invoke();
    ASSERT_EQ(StepId(), "finish");
    EXPECT_TRUE(player().CanShoot);

    for (int i = 0; i < 60 * 60 && core().CurrentState() != &core().GS_WON; ++i) {
        zombies->DebugKillAllZombies();
        scene.Frame(1.0 / 60.0);
    }
    ASSERT_EQ(core().CurrentState(), &core().GS_WON);
    EXPECT_EQ(StepId(), "menu");
    EXPECT_EQ(app.app->GetPlayerLevel(), 1);
    EXPECT_TRUE(app.save->SavedData().tutoData.ended) << "closing the game from here keeps the level won";
    EXPECT_FALSE(app.tuto->NeedDataReset());

    // Back at the main menu: coins, then an upgrade bought with them, then the last message.
    game.timeManager->ResetTimeScale();
    app.app->Quit();
    const int64_t before = app.inventory->GetCurrencies();
    app.tuto->OnMainMenuShown();
    ASSERT_EQ(StepId(), "upgrade");
    EXPECT_EQ(app.inventory->GetCurrencies(), before + 150);
    bool bought = false;
    app.upgrades->TryUpgrade(SavedDataTUType(SavedDataTUCategory::UPGRADE, "idle_income"),
                             [&](bool ok) { bought = ok; });
    ASSERT_TRUE(bought);
    ASSERT_EQ(StepId(), "end");
    ASSERT_TRUE(RunUntilStep("none", 5.0));
    EXPECT_TRUE(app.save->SavedData().tutoData.ended);
    EXPECT_FALSE(app.tuto->NeedDataReset());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Replayed once the tutorial is over, nothing scripted spawns the first wave's zombies: the level's
// own spawns take over, so the wave still ends on its kills.
TEST_F(TutoLevelTest, OnceTheTutorialIsOverTheFirstLevelSpawnsItsOwnZombies) {
    // Both flags are set before the level is loaded, so the run finds a finished tutorial from the
    // start.
    app.save->SavedData().tutoData.started = true;
    app.save->SavedData().tutoData.ended = true;
    app.app->GoCurrentLevel();
    app.app->Go();
    ASSERT_EQ(StepId(), "none");
    ZombiesController* zombies = core().zombiesController();
    ASSERT_NE(zombies, nullptr);
    ASSERT_TRUE(test::RunFramesUntil(
        scene, [&] { return zombies->ActiveCount() > 0; }, 3.0))
        << "the first wave spawns nothing without the tutorial";

    bool completed = false;
    engine::Subscription done =
        core().onWaveCompleted.Subscribe([&](const std::vector<Chest*>&) { completed = true; });
    // Allows up to 1800 frames, or 30 s, and kills in each one, since the wave completes only
    // after its later spawns are dead too.
    for (int i = 0; i < 60 * 30 && !completed; ++i) {
        zombies->DebugKillAllZombies();
        scene.Frame(1.0 / 60.0);
    }
    EXPECT_TRUE(completed);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
} // namespace horde

#pragma once
// A game world with the application objects around it, on a temporary data folder, with the
// shipped meta content, a settable wall clock and a recording vibrator.
#include "../CoreFixture.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/WallClock.h"
#include "engine/vibration/VibrationService.h"
#include "game/core/AppContent.h"
#include "game/core/AppController.h"
#include "game/core/AppControllerScene.h"
#include "game/core/AppSettings.h"
#include "game/core/ScoreController.h"
#include "game/core/TimeManager.h"
#include "game/items/AppInventoryController.h"
#include "game/publisher/AnalyticsLog.h"
#include "game/save/PersitantDataUtils.h"
#include "game/save/SavedDataController.h"
#include "game/testing/TempFolder.h"

#include <memory>
#include <string>

namespace horde::test {

// A tutorial stand-in that records what the application asks of it.
class FakeTutorial : public IAppTutorial {
public:
    void Setup(AppController& a) override { app = &a; }
    void CheckStart() override { ++checks; }
    bool NeedDataReset() const override { return needReset; }
    void ResetTuto() override {
        ++resets;
        needReset = false;
    }
    AppController* app = nullptr;
    bool needReset = false;
    int checks = 0;
    int resets = 0;
};

class AppWorld {
public:
    // `folder` empty: a fresh temporary folder owned by the world.
    explicit AppWorld(std::string folder = {}) {
        if (folder.empty()) {
            temp = std::make_unique<TempFolder>();
            folder = temp->path();
        }
        dataFolder = folder;
        PersitantDataUtils::SetPersistentDataPath(folder);
        engine::SetPersistentDataPath(folder);
        engine::data::LoadErrors errors;
        meta = LoadAppContent(HORDE_CONTENT_DIR, errors);
        for (const auto& e : errors) {
            ADD_FAILURE() << e.ToString();
        }
        prefs = std::make_unique<engine::Preferences>(engine::Preferences::DefaultFile());
        analytics = std::make_unique<VARN::AnalyticsLog>(folder, &clock);
    }
    ~AppWorld() {
        world.scene.Clear();
        engine::SetPersistentDataPath({});
    }

    // Builds the game (three levels of three 1 s waves unless the test added content) and the
    // application around it.
    void Build(uint64_t seed = 7) {
        world.Build(seed);
        AppServices services;
        services.preferences = prefs.get();
        services.analytics = analytics.get();
        services.wallClock = &clock;
        services.vibration = &haptics;
        services.tutorial = &tutorial;
        services.seed = seed;
        app = BuildAppScene(world.scene, world.game, *meta, services);
    }

    SavedData& Saved() { return app.save->SavedData(); }
    long long Coins() { return Saved().inventory.GetCount(SavedDataTUType::CURRENCY); }
    CoreController& core() { return *world.core; }

    // Warms up the player's level, starts it, sets the run's score and plays it to victory.
    void WinCurrentLevel(long long score) {
        app.app->GoCurrentLevel();
        app.app->Go();
        world.game.score->SetScore(score);
        world.PlayToTheEnd();
    }

    // What the victory and game-over screens do on their way back to the menus.
    void BackToMenus() {
        world.game.timeManager->ResetTimeScale();
        app.app->Quit();
    }

    std::unique_ptr<TempFolder> temp;
    std::string dataFolder;
    engine::ManualWallClock clock{1'700'000'000};
    engine::vibration::NullVibrationService haptics;
    FakeTutorial tutorial;
    std::unique_ptr<AppContent> meta;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<VARN::AnalyticsLog> analytics;
    CoreWorld world; // after the services: the scene goes first
    AppScene app;
};

} // namespace horde::test

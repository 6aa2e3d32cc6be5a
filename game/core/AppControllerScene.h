#pragma once
// Builds the application objects around a game scene: save, inventory, upgrades, idle rewards,
// leaderboard, A/B features and cohorts, the publisher gateway with its analytics, vibration,
// audio, settings and, last, the application controller (whose start-up needs the others).
//
//   GameScene game = BuildGameScene(scene, content.core, seed);
//   AppScene app = BuildAppScene(scene, game, meta, {.preferences = &prefs, .analytics = &log});
//   app.app->GoCurrentLevel(); app.app->Go();
//
// Everything given in AppServices must outlive the scene. Null services are replaced by safe
// ones: no preferences (cohorts not stored), no analytics log (events dropped), the system
// clock, no vibrator.
#include "game/core/AppContent.h"
#include "game/core/GameScene.h"

#include <cstdint>
#include <optional>

namespace engine {
class Preferences;
class WallClock;
} // namespace engine
namespace engine::vibration {
class VibrationService;
}
namespace VARN {
class AnalyticsLog;
class MetaQuill;
} // namespace VARN
namespace VARN::AppCommon {
class AppInventoryController;
}
namespace VARN::Toolkit::ABTests {
class ABFeaturesController;
class ToolkitABCohortProvider;
} // namespace VARN::Toolkit::ABTests
namespace VARN::Toolkit::Audio {
class AudioManager;
}
namespace VARN::Toolkit::Vibration {
class VibrationManager;
}

namespace horde {

class AnalyticsController;
class AppController;
class AppSettings;
class IAppTutorial;
class IdleController;
class LeaderboardController;
class SavedDataController;
class TutoController;
class UpgradableActiveAtLevel;
class UpgradableController;
class UpgradableFloatValue;

struct AppServices {
    engine::Preferences* preferences = nullptr;
    VARN::AnalyticsLog* analytics = nullptr;
    const engine::WallClock* wallClock = nullptr;
    engine::vibration::VibrationService* vibration = nullptr;
    // Null: the content's tutorial script (AppContent::tuto) runs, when it has one.
    IAppTutorial* tutorial = nullptr;
    // Seeds the upgrades' draws, the leaderboard and the cohort draw; the clock without.
    std::optional<uint64_t> seed;
    std::string saveFile = "savedData.json";
};

struct AppScene {
    engine::GameObject* root = nullptr;
    SavedDataController* save = nullptr;
    VARN::AppCommon::AppInventoryController* inventory = nullptr;
    UpgradableController* upgrades = nullptr;
    UpgradableFloatValue* idleRate = nullptr;
    UpgradableFloatValue* scoreMultiplier = nullptr;
    IdleController* idle = nullptr;
    LeaderboardController* leaderboard = nullptr;
    VARN::Toolkit::ABTests::ToolkitABCohortProvider* cohorts = nullptr;
    VARN::Toolkit::ABTests::ABFeaturesController* features = nullptr;
    VARN::MetaQuill* quill = nullptr;
    VARN::Toolkit::Vibration::VibrationManager* vibration = nullptr;
    VARN::Toolkit::Audio::AudioManager* audio = nullptr;
    AppSettings* settings = nullptr;
    TutoController* tuto = nullptr; // null when the services gave a tutorial or there is no script
    AppController* app = nullptr;
    AnalyticsController* analytics = nullptr;
};

// `meta` must outlive the scene.
AppScene BuildAppScene(engine::Scene& scene, const GameScene& game, const AppContent& meta,
                       const AppServices& services);

} // namespace horde

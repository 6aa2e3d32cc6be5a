#pragma once
// The application's hub: wires the meta controllers to the core controller, chooses the level,
// starts, restarts and quits games, records each level's best score and stars and advances the
// player level.
//
//   auto* app = go->AddComponent<AppController>(AppControllerDef{.coreGame = core, ...});
//   // creation: 60 fps, notifications wired, upgrades / idle / leaderboard / tutorial set up
//   // first enable: selected level = player level, Quit() (the core waits behind the menus)
//   app->GoCurrentLevel();   // the loading screen: warm up the player's level
//   app->Go();               // the start button
//   app->Quit();             // back to the menus; Restart() = Quit + Warmup + Go
//
// - Player level: the saved inventory count of LEVEL_IDX (0 for a new player); winning the
//   newest level raises it by 1 and saves.
// - Best score: each win or game over records the run's score for the selected level when it
//   beats the stored one, with its stars; missing entries up to that level are appended.
// - ResetData(needsQuit): clears the cohort and every preference, resets the save, the
//   tutorial, the skin and the meta controllers.
// - Quit and restart asked from inside callbacks go through needQuit / needRestart, run at the
//   start of the next frame.
// Missing optional references (idle, leaderboard, tutorial, preferences...) are skipped; the
// core controller and the save controller are required: without them the calls log an error
// and do nothing.
#include "engine/event/Event.h"
#include "engine/input/InputFrame.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Preferences;
}
namespace VARN::AppCommon {
class AppInventoryController;
}

namespace horde {

class AppController;
class CoreController;
class IdleController;
class LeaderboardController;
class PlayerSkinController;
class SavedDataController;
class UpgradableController;
struct MetaDef;

// What the application controller needs of the tutorial.
class IAppTutorial {
public:
    virtual ~IAppTutorial() = default;
    virtual void Setup(AppController& app) = 0;
    // The start button: the tutorial decides whether it runs.
    virtual void CheckStart() = 0;
    // True when the tutorial was started and never finished (the data is then reset).
    virtual bool NeedDataReset() const = 0;
    virtual void ResetTuto() = 0;
};

struct DebugFunction {
    std::function<void()> function;
    std::optional<std::vector<DebugFunction>> functions; // a sub-list
    std::string name;                                    // may hold <color="..."> tags
    engine::input::Key keyToTrigger = engine::input::Key::None;
    glm::vec3 bgColor{1.0f};
    bool newLine = false;
};

struct DebugList {
    std::vector<DebugFunction> functions;
};

// Everything the controller is wired to, given at creation (its start-up runs then).
struct AppControllerDef {
    CoreController* coreGame = nullptr;
    engine::Handle<SavedDataController> savedDataController;
    engine::Handle<UpgradableController> upgradableController;
    engine::Handle<IdleController> idleController;
    engine::Handle<LeaderboardController> leaderboardController;
    const MetaDef* metaDef = nullptr;
    engine::Handle<VARN::AppCommon::AppInventoryController> appInventoryController;
    IAppTutorial* tutoController = nullptr; // must outlive the controller
    engine::Preferences* preferences = nullptr;
    // The on-screen log viewer's show/hide.
    std::function<void()> toggleLogs;
    // Debug hooks of the level builder and the ambiances: force a one-section level (empty
    // name: back to the drawn levels), force an ambiance (empty: the level's own).
    std::function<void(const std::string&)> forceLevelSection;
    std::vector<std::string> ambianceNames;
    std::function<void(const std::string&)> forceAmbiance;
};

class AppController : public engine::Component {
public:
    explicit AppController(AppControllerDef def = {});
    ~AppController() override;

    CoreController* coreGame = nullptr;
    engine::Handle<SavedDataController> savedDataController;
    engine::Handle<UpgradableController> upgradableController;
    engine::Handle<IdleController> idleController;
    engine::Handle<LeaderboardController> leaderboardController;
    const MetaDef* metaDef = nullptr;
    engine::Handle<VARN::AppCommon::AppInventoryController> appInventoryController;
    IAppTutorial* tutoController = nullptr;
    engine::Preferences* preferences = nullptr;

    engine::Event<> onGameExited;
    engine::Event<> onLevelChanged;
    engine::Event<> onLevelCleared;
    engine::Event<> onBestScoreChanged;
    engine::Event<> onCohortChanged;

    long long selectedPlayerLevel = 0;
    bool needQuit = false;
    bool needRestart = false;

    long long GetPlayerLevel() const;
    long long GetSelectedLevel() const { return selectedPlayerLevel; }
    long long GetBestScore() const;
    // The stars of that level's best score; 0 outside the recorded levels.
    int GetLevelsStarsCount(int levelIdx) const;

    void SetLevel(long long level);
    void GoCurrentLevel();
    void Go();
    void Quit();
    void Restart();
    void ResetData(bool needsQuit);
    void DebugNextLevel();
    // An empty cohort resets it (the next query draws again).
    void SetPlayerCohort(const std::string& cohort);

    // Created on first use (null without a save controller or a meta configuration).
    PlayerSkinController* GetPlayerSkinController();
    // Built on first use.
    const std::vector<DebugFunction>& debugFunctions();
    // Tools that input scripts reach with `debug NAME` beside the panel's functions, kept off the
    // panel: "SHOWCASE <zombie>" (a still zombie beside the crosshair), "CROWD <zombie>" (ten
    // walking in), "GIVE <item>" (a weapon or activable in the player's hands at once),
    // "RELOAD" (the magazine emptied and reloaded) and "HURT <10|25|50|75>" (a blow taken).
    const std::vector<DebugFunction>& scriptTools();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLevelCleared();
    void OnGameOver();
    void RecordBestScore();
    int StarsFor(long long score) const;
    void BuildDebugFunctions();
    void BuildScriptTools();
    // Debug: a still zombie of that template beside the crosshair, or a crowd of ten walking in.
    void DebugShowcase(const std::string& zombieTemplate, bool crowd);
    void SaveData();

    AppControllerDef hooks_;
    std::unique_ptr<PlayerSkinController> playerSkinController_;
    std::optional<std::vector<DebugFunction>> debugFunctions_;
    std::optional<std::vector<DebugFunction>> scriptTools_;
    engine::SubscriptionBag subs_;
    bool firstEnableDone_ = false;
};

} // namespace horde

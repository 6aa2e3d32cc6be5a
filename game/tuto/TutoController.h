#pragma once
// The tutorial: runs the steps of a TutoDef one after the other. Each step runs its start
// actions, waits for its one validating event, runs its leave actions; leaving the last step
// marks the tutorial ended in the saved data, and it never runs again.
//
//   auto* tuto = appRoot->AddComponent<TutoController>();   // before the application controller
//   tuto->def = &script;
//   AppControllerDef{.tutoController = tuto, ...};           // it calls Setup, NeedDataReset,
//                                                            // CheckStart and ResetTuto
//   TutoController::Instance()->OnLootChoiceShown();        // screens without a notification
//
// - Setup(app): subscribes to the game's events (wins, losses, starts, waves, upgrades, level and
//   inventory changes) and resets.
// - Winning the tutorial's level ends the tutorial for good (saved at once): the steps after the
//   level-complete step are a one-time hint of the menus, run in memory, and a step still waiting
//   for something the level can no longer give (a grenade thrown early) is skipped.
// - NeedDataReset(): started, never ended, and the player is still on the tutorial's level 0
//   (the application then resets every saved data: the abandoned first run starts over). A
//   save from before the level-won rule with the player past level 0 is marked ended instead.
// - CheckStart(): at each run start; nothing once past the first step, and once ended it only
//   drops the menus' hint (a run started instead of buying ends it). Otherwise the level's
//   tutorial objects take their default visibility, "BackButton" is hidden, the tutorial is
//   marked started and its first step runs.
// - Validate(condition): advances when the current step waits for exactly that condition;
//   every other event is ignored (also one that a later step waits for). A step with a
//   minDuration completes no sooner than that many seconds after it started.
// - Reset(): no step running, message, tap hand, mask, hints and target arrow hidden.
//
// Objects are looked up by TutoLevelObj id below the level root, then below the UI root; an id
// that matches nothing, missing spawn points and missing screens are skipped: the tutorial
// still reaches its end and never holds the game. Without a save controller the started and
// ended flags live in memory only.
#include "engine/event/Event.h"
#include "engine/scene/Handle.h"
#include "game/core/AppController.h"
#include "game/toolkit/UniqueInstance.h"
#include "game/tuto/TutoDef.h"

#include <string>

namespace engine {
class GameObject;
}

namespace horde {

class CoreController;
class Player;
class SavedDataController;
class TutoLevelObj;
class UITuto;

class TutoController : public VARN::Toolkit::UniqueInstance<TutoController>, public IAppTutorial {
public:
    const TutoDef* def = nullptr; // must outlive the controller
    // The interface root; when unset, the root of the UITuto's interface.
    engine::Handle<engine::GameObject> ui;
    // The overlay; when unset, the first UITuto of the scene.
    engine::Handle<UITuto> uiTuto;
    // Shown at the pointed object; created at start-up when unset.
    engine::Handle<engine::GameObject> targetArrow;
    int CurrentStepIdx = -1;
    AppController* app = nullptr;
    float currentStepDelay = -1.0f;

    // Raised after each step change with the new index (the step count when the tutorial ended).
    engine::Event<int> onStepChanged;

    // IAppTutorial
    void Setup(AppController& app) override;
    void CheckStart() override;
    bool NeedDataReset() const override;
    void ResetTuto() override { Reset(); }

    void Reset();
    void Validate(TutoStepValidateConditionType condition);
    void OnPlayerReachTarget() { Validate(TutoStepValidateConditionType::TVC_MOVE_TO_TARGET); }
    void OnMainMenuShown() { Validate(TutoStepValidateConditionType::TVC_MAINMENU_SHOWN); }
    void OnLootChoiceShown() { Validate(TutoStepValidateConditionType::TVC_LOOT_CHOICE_SHOWN); }
    // Runs the current step's start actions again.
    void RefreshCurrentStep();
    // Listens to the screens that raise conditions (the main menu's shown-and-set-up, the wave
    // loot choice's show). Done at
    // the first frame and at each start while none was found; a later interface can call it.
    void BindScreens();

    // The step at CurrentStepIdx, or null.
    const TutoStep* CurrentStep() const;
    // A step is running (in a run or the menus' hint).
    bool Running() const { return CurrentStep() != nullptr; }
    bool Started() const;
    bool Ended() const;
    void SetStarted(bool value);
    void SetEnded(bool value);
    bool IsEnabled() const { return true; }

    // The first TutoLevelObj with that id below the level root (inactive included), then below
    // the UI root; null when none.
    TutoLevelObj* FindLevelObj(const std::string& objId) const;
    UITuto* Overlay() const;
    engine::GameObject* UiRoot() const;

    void Start() override { BindScreens(); }
    void Update() override;
    void OnDestroy() override;

protected:
    void OnInstanceCreated() override;

private:
    void NextStep();
    // The current step's event came: completes it now, or once its minimum time has passed.
    void CompleteStep();
    void OnLevelWon();
    // Level 0 was won: the player is past the tutorial's level.
    bool TutorialLevelWon() const;
    void RunActions(const std::vector<TutoAction>& actions);
    void RunAction(const TutoAction& action);
    void SetLevelObjVisible(const std::string& objId, bool visible);
    void ShowTarget(const std::string& objId);
    void GiveCoins(const std::string& amount);
    void SpawnZombies(const std::string& posId);
    void ForceNextLoot(const TutoAction& action);
    void SetPlayerCanShoot(bool canShoot);
    void OnInventoryChanged();
    void ListenToPlayer();
    CoreController* Core() const;
    SavedDataController* Save() const;

    engine::SubscriptionBag subs_;
    engine::SubscriptionBag playerSubs_;
    engine::SubscriptionBag screenSubs_;
    bool screensBound_ = false;
    engine::Handle<Player> listenedPlayer_;
    float minDurationLeft_ = 0.0f;
    bool completionHeld_ = false;
    bool startedMemory_ = false;
    bool endedMemory_ = false;
};

} // namespace horde

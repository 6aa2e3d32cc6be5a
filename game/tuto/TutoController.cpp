#include "game/tuto/TutoController.h"

#include "engine/data/NumberText.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"
#include "game/items/AppInventoryController.h"
#include "game/items/ItemCatalogProvider.h"
#include "game/items/LootSpawner.h"
#include "game/level/Section.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/player/Player.h"
#include "game/player/PlayerDirArrow.h"
#include "game/save/SavedDataController.h"
#include "game/tuto/TutoLevelObj.h"
#include "game/tuto/TutoTargetArrow.h"
#include "game/tuto/UITuto.h"
#include "game/ui/loot/UIWaveLootChoices.h"
#include "game/ui/meta/UIMainMenu.h"
#include "game/zombies/ZombiesController.h"
#include "game/zombies/spawning/ZombieTutoSpawnPos.h"
#include "game/zombies/spawning/ZombiesSpawner.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace horde {

namespace {

using C = TutoStepValidateConditionType;
using A = TutoStepActionType;

TutoLevelObj* FindBelow(engine::GameObject* root, const std::string& objId) {
    if (root == nullptr) {
        return nullptr;
    }
    std::vector<TutoLevelObj*> objs;
    root->GetComponentsInChildren(objs, true);
    for (TutoLevelObj* o : objs) {
        // A screen rebuilt this frame still holds its old elements until the frame ends.
        if (o->objId == objId && !o->gameObject().destroyed()) {
            return o;
        }
    }
    return nullptr;
}

engine::GameObject* TopOf(engine::GameObject& go) {
    engine::GameObject* top = &go;
    while (top->parent() != nullptr) {
        top = top->parent();
    }
    return top;
}

} // namespace

void TutoController::OnInstanceCreated() {
    if (!targetArrow) {
        targetArrow = TutoTargetArrow::Build(scene(), &gameObject())->handle();
    }
}

void TutoController::Setup(AppController& appController) {
    app = &appController;
    subs_.Clear();
    if (CoreController* core = Core()) {
        subs_ += core->onGameWon.Subscribe([this] { OnLevelWon(); });
        subs_ += core->onGameOver.Subscribe([this] { Validate(C::TVC_GAME_OVER); });
        subs_ += core->onGameStarted.Subscribe([this] { Validate(C::TVC_GAME_START); });
        subs_ += core->onWaveCompleted.Subscribe(
            [this](const std::vector<Chest*>&) { Validate(C::TVC_WAVE_COMPLETE); });
        subs_ += core->onWaveStarted.Subscribe([this] { Validate(C::TVC_WAVE_STARTED); });
        // A restarted run makes a new player; a running tutorial keeps hearing its kills.
        subs_ += core->onPlayerCreated.Subscribe([this] {
            if (CurrentStep() != nullptr) {
                ListenToPlayer();
            }
        });
    }
    subs_ += app->onLevelChanged.Subscribe([this] { Validate(C::TVC_LEVEL_UP); });
    if (UpgradableController* up = app->upgradableController.Get()) {
        subs_ += up->onUpgradesChanged.Subscribe([this] { Validate(C::TVC_INCREMENTAL_UPGRADED); });
    }
    if (auto* inv = app->appInventoryController.Get()) {
        subs_ += inv->onInventoryChanged.Subscribe([this] { OnInventoryChanged(); });
    }
    // Earlier builds left the tutorial unfinished after its level until an upgrade was bought;
    // such a save holds real progress and must not be reset.
    if (Started() && !Ended() && TutorialLevelWon()) {
        engine::Log::Info("Tuto: the tutorial's level was won before; the tutorial counts as ended");
        SetEnded(true);
    }
    Reset();
}

bool TutoController::TutorialLevelWon() const {
    return app != nullptr && app->GetPlayerLevel() > 0;
}

bool TutoController::NeedDataReset() const {
    return Started() && !Ended() && !TutorialLevelWon();
}

void TutoController::OnLevelWon() {
    if (!Running()) {
        return;
    }
    // From here on closing the game keeps what the level gave: the rest is a hint of the menus.
    if (!Ended()) {
        SetEnded(true);
    }
    // A step the level can no longer complete (a grenade thrown before its step) would hold the
    // hint: move on to the step that waits for the level's end, if one is still ahead.
    const int count = static_cast<int>(def->steps.size());
    int levelEnd = CurrentStepIdx;
    while (levelEnd < count &&
           def->steps[static_cast<size_t>(levelEnd)].validateCondition != C::TVC_LEVEL_COMPLETE) {
        ++levelEnd;
    }
    if (levelEnd < count && levelEnd != CurrentStepIdx) {
        RunActions(CurrentStep()->leaveActions);
        engine::Log::Info("Tuto: level won during step " + CurrentStep()->id + ", on to " +
                          def->steps[static_cast<size_t>(levelEnd)].id);
        CurrentStepIdx = levelEnd;
        minDurationLeft_ = 0.0f;
    }
    Validate(C::TVC_LEVEL_COMPLETE);
}

void TutoController::OnDestroy() {
    // The callbacks capture `this`, so none may stay subscribed once the controller is gone.
    subs_.Clear();
    playerSubs_.Clear();
    screenSubs_.Clear();
}

void TutoController::BindScreens() {
    // screenSubs_ is only added to below, so a second successful pass would subscribe twice to the
    // same screens.
    if (screensBound_) {
        return;
    }
    std::vector<UIMainMenu*> menus;
    scene().FindComponents(menus, true);
    for (UIMainMenu* menu : menus) {
        screenSubs_ += menu->onShownAndSetup.Subscribe([this] { OnMainMenuShown(); });
    }
    std::vector<UIWaveLootChoices*> loots;
    scene().FindComponents(loots, true);
    for (UIWaveLootChoices* loot : loots) {
        screenSubs_ += loot->onShow.Subscribe([this](const std::string&) { OnLootChoiceShown(); });
    }
    // Finding either kind of screen ends the search; with neither, the flag stays false and the
    // next CheckStart tries again.
    screensBound_ = !menus.empty() || !loots.empty();
}

// Null until Setup has run or while the application has no core game, so callers test the result
// each time.
CoreController* TutoController::Core() const {
    return app != nullptr ? app->coreGame : nullptr;
}

SavedDataController* TutoController::Save() const {
    return app != nullptr ? app->savedDataController.Get() : nullptr;
}

// The saved flag wins over the memory copy whenever a save controller exists.
bool TutoController::Started() const {
    SavedDataController* save = Save();
    return save != nullptr ? save->SavedData().tutoData.started : startedMemory_;
}

bool TutoController::Ended() const {
    SavedDataController* save = Save();
    return save != nullptr ? save->SavedData().tutoData.ended : endedMemory_;
}

// Writes the memory copy and, when possible, the save at once, so that a game closed in
// mid-tutorial is still known as started at the next launch.
void TutoController::SetStarted(bool value) {
    startedMemory_ = value;
    if (SavedDataController* save = Save()) {
        save->SavedData().tutoData.started = value;
        save->SaveData();
    }
}

void TutoController::SetEnded(bool value) {
    endedMemory_ = value;
    if (SavedDataController* save = Save()) {
        save->SavedData().tutoData.ended = value;
        save->SaveData();
    }
}

const TutoStep* TutoController::CurrentStep() const {
    // With three steps, indices 0 to 2 give a step while -1 and 3 give null. NextStep relies on
    // this to detect the end of the script.
    if (def == nullptr || CurrentStepIdx < 0 || CurrentStepIdx >= static_cast<int>(def->steps.size())) {
        return nullptr;
    }
    return &def->steps[static_cast<size_t>(CurrentStepIdx)];
}

// Between the assigned handle and the scene-wide search it looks below `ui`, so among several
// overlays the one in the assigned interface wins. The result is not stored, so an overlay created
// later is still picked up.
UITuto* TutoController::Overlay() const {
    if (UITuto* u = uiTuto.Get()) {
        return u;
    }
    if (engine::GameObject* root = ui.Get()) {
        if (UITuto* u = root->GetComponentInChildren<UITuto>(true)) {
            return u;
        }
    }
    return scene().FindComponent<UITuto>(true);
}

engine::GameObject* TutoController::UiRoot() const {
    if (engine::GameObject* root = ui.Get()) {
        return root;
    }
    UITuto* overlay = Overlay();
    return overlay != nullptr ? TopOf(overlay->gameObject()) : nullptr;
}

TutoLevelObj* TutoController::FindLevelObj(const std::string& objId) const {
    CoreController* core = Core();
    if (TutoLevelObj* o = FindBelow(core != nullptr ? core->curDynamicCont() : nullptr, objId)) {
        return o;
    }
    return FindBelow(UiRoot(), objId);
}

void TutoController::Reset() {
    CurrentStepIdx = -1;
    currentStepDelay = -1.0f;
    minDurationLeft_ = 0.0f;
    completionHeld_ = false;
    if (UITuto* overlay = Overlay()) {
        overlay->SetMessage("", {});
        overlay->SetTapHandVisible(false, {});
        overlay->SetMaskZone(false, {}, {});
        overlay->SetRightAimVisible(false);
        overlay->SetLeftMoveVisible(false);
    }
    if (engine::GameObject* arrow = targetArrow.Get()) {
        arrow->SetActive(false);
    }
}

void TutoController::CheckStart() {
    if (Ended()) {
        // A run started during the menus' hint ends it: its message must not follow into the run.
        if (Running()) {
            Reset();
            playerSubs_.Clear();
        }
        return;
    }
    if (CurrentStepIdx > 0) {
        return;
    }
    if (CoreController* core = Core()) {
        if (engine::GameObject* level = core->curDynamicCont()) {
            std::vector<TutoLevelObj*> objs;
            level->GetComponentsInChildren(objs, true);
            for (TutoLevelObj* o : objs) {
                o->SetVisible(o->defaultStateVisible);
            }
        }
    }
    BindScreens();
    ListenToPlayer();
    SetLevelObjVisible("BackButton", false);
    Reset();
    SetStarted(true);
    NextStep();
}

void TutoController::ListenToPlayer() {
    // Subscriptions to an earlier player are dropped even when there is no new one, so kills are
    // heard from one player at most.
    playerSubs_.Clear();
    CoreController* core = Core();
    Player* player = core != nullptr ? core->CurrentPlayer() : nullptr;
    listenedPlayer_ = player != nullptr ? player->handle<Player>() : engine::Handle<Player>{};
    if (player == nullptr) {
        return;
    }
    playerSubs_ += player->onEnemyKill.Subscribe([this] { Validate(C::TVC_KILL); });
    playerSubs_ += player->onThrowGrenade.Subscribe([this] { Validate(C::TVC_THROW_GRENADE); });
}

void TutoController::NextStep() {
    if (const TutoStep* step = CurrentStep()) {
        RunActions(step->leaveActions);
    }
    ++CurrentStepIdx;
    const TutoStep* step = CurrentStep();
    if (step == nullptr) {
        const int count = def != nullptr ? static_cast<int>(def->steps.size()) : 0;
        SetEnded(true);
        SetLevelObjVisible("ContinueButton", true);
        SetLevelObjVisible("BackButton", true);
        Reset();
        playerSubs_.Clear();
        onStepChanged.Invoke(count);
        return;
    }
    engine::Log::Debug("Tuto Step " + std::to_string(CurrentStepIdx) + " : " + step->id);
    currentStepDelay = -1.0f;
    minDurationLeft_ = step->minDuration > 0.0f ? step->minDuration : 0.0f;
    completionHeld_ = false;
    if (step->validateCondition == C::TVC_DURATION) {
        // Leading and trailing garbage make the text unparsable: the step stays untimed.
        if (auto seconds = engine::data::ParseWhole<float>(step->validateConditionData)) {
            currentStepDelay = *seconds;
        }
    }
    const int index = CurrentStepIdx;
    RunActions(step->startActions);
    if (CurrentStepIdx == index) {
        onStepChanged.Invoke(index);
    }
}

void TutoController::Validate(TutoStepValidateConditionType condition) {
    const TutoStep* step = CurrentStep();
    if (step != nullptr && step->validateCondition == condition) {
        CompleteStep();
    }
}

void TutoController::CompleteStep() {
    if (minDurationLeft_ > 0.0f) {
        completionHeld_ = true;
        return;
    }
    NextStep();
}

void TutoController::OnInventoryChanged() {
    const TutoStep* step = CurrentStep();
    if (step == nullptr || step->validateCondition != C::TVC_REACH_COINS) {
        return;
    }
    const std::optional<int64_t> goal = engine::data::ParseWhole<int64_t>(step->validateConditionData);
    auto* inv = app != nullptr ? app->appInventoryController.Get() : nullptr;
    if (goal && inv != nullptr && inv->GetCurrencies() >= *goal) {
        CompleteStep();
    }
}

// The whole list runs again, including coin gifts and zombie spawns; the index and the remaining
// delay stay as they are, and onStepChanged is not raised by this call itself.
void TutoController::RefreshCurrentStep() {
    if (const TutoStep* step = CurrentStep()) {
        RunActions(step->startActions);
    }
}

void TutoController::Update() {
    const TutoStep* step = CurrentStep();
    if (step == nullptr) {
        return;
    }
    // Interface time: bullet time and the frozen victory screen must not hold the script.
    const float dt = scene().clock().unscaledDeltaTime();
    if (minDurationLeft_ > 0.0f) {
        minDurationLeft_ -= dt;
        if (minDurationLeft_ <= 0.0f && completionHeld_) {
            NextStep();
            return;
        }
    }
    if (step->validateCondition != C::TVC_DURATION || !(currentStepDelay > 0.0f)) {
        return;
    }
    currentStepDelay -= dt;
    if (currentStepDelay <= 0.0f) {
        CompleteStep();
    }
}

void TutoController::RunActions(const std::vector<TutoAction>& actions) {
    // An action may end the step (a spawned zombie dying at once); the rest of the list still runs.
    for (const TutoAction& action : actions) {
        // `action` refers into the script, which a step change does not modify, so the loop stays
        // valid when NextStep runs inside it.
        RunAction(action);
    }
}

void TutoController::RunAction(const TutoAction& a) {
    UITuto* overlay = Overlay();
    switch (a.action) {
    case A::TA_SHOW_LEVEL_OBJ:
        SetLevelObjVisible(a.actionData, true);
        break;
    case A::TA_HIDE_LEVEL_OBJ:
        SetLevelObjVisible(a.actionData, false);
        break;
    case A::TA_SET_MSG:
        if (overlay != nullptr) {
            overlay->SetMessage(a.actionData, a.actionPos);
        }
        break;
    case A::TA_SHOW_TARGET:
        ShowTarget(a.actionData);
        break;
    case A::TA_GIVE_COINS:
        GiveCoins(a.actionData);
        break;
    case A::TA_SET_TAP_HAND_VISIBLE:
        if (overlay != nullptr) {
            // A named tutorial object of the interface: the hand points at it wherever the layout
            // puts it, the position being the offset from its centre.
            TutoLevelObj* at = a.actionBool && !a.actionData.empty() ? FindLevelObj(a.actionData) : nullptr;
            overlay->SetTapHandVisible(a.actionBool, a.actionPos,
                                       at != nullptr ? &at->gameObject() : nullptr);
        }
        break;
    case A::TA_SET_MASK_ZONE_UI:
        if (overlay != nullptr) {
            overlay->SetMaskZone(a.actionBool, a.actionPos, a.actionSize);
        }
        break;
    case A::TA_SHOW_RIGHT_AIM:
        if (overlay != nullptr) {
            overlay->SetRightAimVisible(a.actionBool);
        }
        break;
    case A::TA_SPAWN_ZOMBIES:
        SpawnZombies(a.actionData);
        break;
    case A::TA_SHOW_LEFT_MOVE:
        if (overlay != nullptr) {
            overlay->SetLeftMoveVisible(a.actionBool);
        }
        break;
    case A::TA_FORCE_NEXT_LOOT:
        ForceNextLoot(a);
        break;
    case A::TA_SET_PLAYER_CAN_SHOOT:
        SetPlayerCanShoot(a.actionBool);
        break;
    }
}

void TutoController::SetLevelObjVisible(const std::string& objId, bool visible) {
    if (TutoLevelObj* o = FindLevelObj(objId)) {
        o->SetVisible(visible);
    }
}

void TutoController::ShowTarget(const std::string& objId) {
    CoreController* core = Core();
    Player* player = core != nullptr ? core->CurrentPlayer() : nullptr;
    PlayerDirArrow* dir = player != nullptr ? player->dirArrow : nullptr;
    engine::GameObject* arrow = targetArrow.Get();
    TutoLevelObj* target = FindLevelObj(objId);
    // An id that matches nothing clears the pointing: the arrow is hidden and the player's
    // direction arrow loses its forced target.
    if (target == nullptr) {
        if (arrow != nullptr) {
            arrow->SetActive(false);
        }
        if (dir != nullptr) {
            dir->ForceTarget(nullptr);
        }
        return;
    }
    if (arrow != nullptr) {
        arrow->SetActive(true);
        // The position is copied once, whereas the direction arrow below receives the target
        // object itself.
        arrow->transform().SetPosition(target->transform().position());
    }
    if (dir != nullptr) {
        dir->ForceTarget(&target->gameObject());
    }
}

void TutoController::GiveCoins(const std::string& amount) {
    CoreController* core = Core();
    if (core == nullptr) {
        return;
    }
    const int coins = engine::data::ParseWhole<int>(amount).value_or(0);
    core->currenciesController.WinCurrency(coins, app != nullptr ? &app->transform() : nullptr);
}

void TutoController::SpawnZombies(const std::string& posId) {
    CoreController* core = Core();
    Section* section = core != nullptr ? core->CurrentSection() : nullptr;
    if (section == nullptr) {
        return;
    }
    Player* player = core->CurrentPlayer();
    std::vector<ZombieTutoSpawnPos*> points;
    section->gameObject().GetComponentsInChildren(points, true);
    // Each point with the id spawns its own zombie, so three points sharing an id make a group of
    // three.
    for (ZombieTutoSpawnPos* p : points) {
        if (p->id != posId) {
            continue;
        }
        const glm::vec3 at = p->transform().position();
        // A point that names a template gets exactly that zombie, with the player's object passed
        // along if there is one; otherwise the choice is left to the spawner.
        if (!p->forcedTemplate.empty()) {
            if (ZombiesController* zc = core->zombiesController()) {
                zc->SpawnZombie(p->forcedTemplate, at, player != nullptr ? &player->gameObject() : nullptr);
            }
        } else if (ZombiesSpawner* spawner = core->zombiesSpawner()) {
            spawner->SpawnOneZombie(at);
        }
    }
}

void TutoController::ForceNextLoot(const TutoAction& a) {
    if (CoreController* core = Core()) {
        core->overrideNextChestCount = 1;
    }
    // The three loot overrides are static, so they outlast this step and this controller until
    // other code changes them. Without a catalog, item and rarity are set to null.
    const ItemCatalog* items = ItemCatalogProvider::Catalog();
    LootSpawner::forceNextLoot = items != nullptr ? items->FindItem(a.actionObject) : nullptr;
    LootSpawner::forceNextLootRarity = items != nullptr ? items->FindRarity(a.actionObject2) : nullptr;
    // The level travels in a float field and is cut, not rounded: 3.7 gives 3.
    LootSpawner::forceNextLootLevel = static_cast<int>(a.actionSize.x);
}

void TutoController::SetPlayerCanShoot(bool canShoot) {
    CoreController* core = Core();
    // Written to the player that exists now; the value is not kept here for one created later.
    if (Player* player = core != nullptr ? core->CurrentPlayer() : nullptr) {
        player->CanShoot = canShoot;
    }
}

} // namespace horde

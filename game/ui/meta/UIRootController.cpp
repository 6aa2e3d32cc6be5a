#include "game/ui/meta/UIRootController.h"

#include "engine/scene/GameObject.h"
#include "game/core/AppController.h"
#include "game/core/CoreController.h"
#include "game/meta/idle/IdleController.h"
#include "game/meta/leaderboard/UILeaderBoard.h"
#include "game/tuto/TutoController.h"
#include "game/ui/meta/UIConfirmPopup.h"
#include "game/ui/meta/UIMetaServices.h"
#include "game/ui/meta/UISettings.h"
#include "game/ui/widgets/UIPoppingCounter.h"

#include <vector>

namespace horde {

namespace {
// The objects below `root` (inactive ones included) that carry a T.
template <class T>
void AddObjectsOf(engine::GameObject& root, std::vector<engine::Handle<engine::GameObject>>& out) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    for (T* c : found) {
        out.push_back(c->gameObject().handle());
    }
}
} // namespace

void UIRootController::Setup(UIAppLink* app) {
    app_ = app;
    subs_.Clear();
    std::vector<UIMenu*> menus;
    gameObject().GetComponentsInChildren(menus, true);
    for (UIMenu* m : menus) {
        m->Setup(app);
        subs_ += m->onShow.Subscribe([this](const std::string& name) { onScreenShown.Invoke(name); });
    }
    std::vector<UIPoppingCounter*> counters;
    gameObject().GetComponentsInChildren(counters, true);
    for (UIPoppingCounter* c : counters) {
        c->Setup(app);
    }
    std::vector<UILeaderBoard*> boards;
    gameObject().GetComponentsInChildren(boards, true);
    for (UILeaderBoard* b : boards) {
        const UIMetaServices* meta = app ? app->Meta() : nullptr;
        b->Setup(meta ? meta->leaderboard : engine::Handle<LeaderboardController>());
    }
    popups_.clear();
    AddObjectsOf<UIConfirmPopup>(gameObject(), popups_);
    AddObjectsOf<UISettings>(gameObject(), popups_);
    AddObjectsOf<UIIdleRewardMenu>(gameObject(), popups_);
    if (auto* loading = gameObject().GetComponentInChildren<UILoadingScreen>(true)) {
        loading_ = loading->gameObject().handle();
        popups_.push_back(loading_);
    }
    tutoScreen_ = TutoScreen::None;
    RefreshTutoOverlay();
    if (const UIMetaServices* meta = app ? app->Meta() : nullptr) {
        if (AppController* appController = meta->app.Get()) {
            subs_ += appController->onGameExited.Subscribe([this] { ShowMainMenu(); });
        }
    }
    CoreController* core = app ? app->Core() : nullptr;
    if (!core) {
        return;
    }
    subs_ += core->onGameStarted.Subscribe([this] { ShowOnly(coreGame.get()); });
    subs_ += core->onRevive.Subscribe([this] { ShowOnly(coreGame.get()); });
    subs_ += core->onGameOver.Subscribe([this] { ShowOnly(gameOver.get()); });
    subs_ += core->onGameWon.Subscribe([this] { ShowOnly(victory.get()); });
}

void UIRootController::Start() {
    ShowForState();
}

void UIRootController::Update() {
    if (UIIdleRewardMenu* popup = idleRewardsPopup.get(); popup != nullptr && CalmForIdleReward()) {
        popup->CheckShow();
    }
    RefreshTutoOverlay();
}

bool UIRootController::PopupOpen() const {
    for (const auto& p : popups_) {
        if (const engine::GameObject* go = p.Get(); go != nullptr && go->activeInHierarchy()) {
            return true;
        }
    }
    return false;
}

bool UIRootController::CalmForIdleReward() const {
    if (const TutoController* tuto = TutoController::Instance(); tuto != nullptr && tuto->Running()) {
        return false;
    }
    if (const engine::GameObject* loading = loading_.Get();
        loading != nullptr && loading->activeInHierarchy()) {
        return false;
    }
    const UIIdleRewardMenu* menu = idleRewardsPopup.get();
    const UIIdleRewardPopup* logic = menu != nullptr ? menu->popup() : nullptr;
    const IdleController* idle = logic != nullptr ? logic->idle.Get() : nullptr;
    // A new player's first coins greet him on the main menu, before his first run.
    if (idle != nullptr && idle->IsWelcome() && !logic->visible) {
        return shownScreen_ != nullptr && shownScreen_ == mainMenu.get();
    }
    return true;
}

bool UIRootController::TutoOverlayWanted() const {
    if (tutoScreen_ == TutoScreen::None || PopupOpen()) {
        return false;
    }
    const TutoController* tuto = TutoController::Instance();
    if (tutoScreen_ == TutoScreen::Menu) {
        return tuto != nullptr && tuto->Running();
    }
    return tuto == nullptr || tuto->Running();
}

void UIRootController::RefreshTutoOverlay() {
    UITuto* overlay = uiTuto.get();
    if (overlay == nullptr) {
        return;
    }
    const bool wanted = TutoOverlayWanted();
    if (overlay->gameObject().activeSelf() != wanted) {
        overlay->gameObject().SetActive(wanted);
    }
}

void UIRootController::ShowOnly(UIMenu* menu) {
    std::vector<UIMenu*> menus;
    gameObject().GetComponentsInChildren(menus, true);
    UIMenu* keep = idleRewardsPopup.get();
    for (UIMenu* m : menus) {
        if (m != menu && m != keep && m->gameObject().activeSelf()) {
            m->Hide();
        }
    }
    if (menu) {
        menu->Show();
    }
    shownScreen_ = menu;
    if (menu != nullptr && menu == coreGame.get()) {
        tutoScreen_ = app_ != nullptr && app_->TutorialPending() && app_->PlayerLevel() == 0
                          ? TutoScreen::Game
                          : TutoScreen::None;
    } else if (menu != nullptr && menu == mainMenu.get()) {
        tutoScreen_ = TutoScreen::Menu;
    } else {
        tutoScreen_ = TutoScreen::None;
    }
    RefreshTutoOverlay();
}

void UIRootController::ShowForState() {
    CoreController* core = app_ ? app_->Core() : nullptr;
    if (!core || !core->CurrentState()) {
        ShowOnly(mainMenu.get());
        return;
    }
    // The states are members of the core, so they are told apart by address, not by content.
    const GameStateType* s = core->CurrentState();
    if (s == &core->GS_GAME_OVER) {
        ShowOnly(gameOver.get());
    } else if (s == &core->GS_WON) {
        ShowOnly(victory.get());
    } else if (s == &core->GS_STARTED || s == &core->GS_WAVE || s == &core->GS_SECTION_ENDING ||
               s == &core->GS_SECTION_TRANSTION) {
        ShowOnly(coreGame.get());
    } else {
        // A state not named above falls back to the main menu.
        ShowOnly(mainMenu.get());
    }
}

void UIRootController::ShowMainMenu() {
    ShowOnly(mainMenu.get());
}

void UIRootController::ShowLoadingScreen(std::function<void()> done) {
    UILoadingScreen* loading = gameObject().GetComponentInChildren<UILoadingScreen>(true);
    if (!loading) {
        if (app_) {
            // Here done follows in the same call, without waiting for the level's section to exist
            // as the loading screen does.
            app_->GoCurrentLevel();
        }
        if (done) {
            done();
        }
        return;
    }
    loading->Show(std::move(done));
}

} // namespace horde

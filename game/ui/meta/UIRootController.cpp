/*
 * Connects the interface to the application and keeps the screens exclusive. Setup must come
 * first: it hands the link to the menus, counters and leaderboards and subscribes to the game's
 * events. From then on the events, and ShowForState at the start, all lead to ShowOnly, which
 * hides the other menus before showing the chosen one. Update separately polls the idle popup,
 * which ShowOnly leaves alone.
 */
#include "game/ui/meta/UIRootController.h"

#include "engine/scene/GameObject.h"
#include "game/core/AppController.h"
#include "game/core/CoreController.h"
#include "game/meta/leaderboard/UILeaderBoard.h"
#include "game/ui/meta/UIMetaServices.h"
#include "game/ui/widgets/UIPoppingCounter.h"

#include <vector>

namespace horde {

void UIRootController::Setup(UIAppLink* app) {
    app_ = app;
    subs_.Clear();
    std::vector<UIMenu*> menus;
    // The true includes inactive objects: menus that are hidden now still need the application
    // before their first showing.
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
        // A board without meta services still gets its Setup call, with an empty handle.
        b->Setup(meta ? meta->leaderboard : engine::Handle<LeaderboardController>());
    }
    if (const UIMetaServices* meta = app ? app->Meta() : nullptr) {
        if (AppController* appController = meta->app.Get()) {
            subs_ += appController->onGameExited.Subscribe([this] { ShowMainMenu(); });
        }
    }
    CoreController* core = app ? app->Core() : nullptr;
    // Without a core the four game events below are skipped, but the menus are already set up and
    // leaving a game is already subscribed.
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
    if (UIIdleRewardMenu* popup = idleRewardsPopup.get()) {
        // Polled from here because a closed popup's own object is inactive.
        popup->CheckShow();
    }
}

void UIRootController::ShowOnly(UIMenu* menu) {
    std::vector<UIMenu*> menus;
    gameObject().GetComponentsInChildren(menus, true);
    UIMenu* keep = idleRewardsPopup.get();
    for (UIMenu* m : menus) {
        // Inactive menus are skipped because Hide has side effects: the loading screen's can run a
        // callback, and the main menu's can end its first showing.
        if (m != menu && m != keep && m->gameObject().activeSelf()) {
            m->Hide();
        }
    }
    // With a null menu the others have still been hidden, and nothing takes their place.
    if (menu) {
        menu->Show();
    }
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

#pragma once
// The root of the game's interface: hands every menu below it the application, then switches
// screens on the game's notifications: started or revived -> the in-game screen, game over ->
// the game-over screen, won -> the victory screen, each hiding the others.
//
//   root->Setup(app);   // once, after the interface is built
//
// When it starts it also shows the screen of the state the game is already in (a game started
// before the interface's first frame); a game not started yet shows the main menu. With the
// application's meta controllers (UIAppLink::Meta) leaving a game shows the main menu too.
//
// The tutorial's overlay (uiTuto) is shown only while a tutorial step runs on its screen: the
// in-game screen of a run started while the tutorial is pending at player level 0, or the main
// menu for the hint that follows the tutorial's level; game over, victory and the loading screen
// hide it, and so does every popup open above the screen (settings, a confirmation, the idle
// reward), so nothing of it shows through or over one.
//
// The idle reward is offered at a calm moment only: no tutorial step running and no loading
// screen; the first start's welcome only on the main menu.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "game/tuto/UITuto.h"
#include "game/ui/UIAppLink.h"
#include "game/ui/endscreens/UIGameOver.h"
#include "game/ui/endscreens/UIVictory.h"
#include "game/ui/hud/UICoreGame.h"
#include "game/ui/meta/UIIdleRewardMenu.h"
#include "game/ui/meta/UIMainMenu.h"

#include <functional>
#include <string>
#include <vector>

namespace horde {

class UIRootController : public engine::Component {
public:
    engine::data::ComponentRef<UICoreGame> coreGame;
    engine::data::ComponentRef<UIGameOver> gameOver;
    engine::data::ComponentRef<UIVictory> victory;
    engine::data::ComponentRef<UIMainMenu> mainMenu;               // optional
    engine::data::ComponentRef<UIIdleRewardMenu> idleRewardsPopup; // optional
    engine::data::ComponentRef<UITuto> uiTuto;                     // optional

    void Setup(UIAppLink* app);
    void Start() override;
    // Lets the idle popup check for a reward at a calm moment; shows or hides the tutorial's
    // overlay.
    void Update() override;
    // Shows `menu` and hides every other menu below the root (an open idle popup stays: it
    // holds the frozen game until collected).
    void ShowOnly(UIMenu* menu);
    // Shows the screen that fits the game's current state.
    void ShowForState();
    // Shows the main menu alone (nothing when the interface has none).
    void ShowMainMenu();
    // Shows the loading screen, which warms up the player's level, then runs `done` (at once
    // when the interface has no loading screen).
    void ShowLoadingScreen(std::function<void()> done);

    // Raised with the menu's object name each time a screen is shown (the simulator prints it).
    engine::Event<const std::string&> onScreenShown;

    // The tutorial's overlay should be drawn now.
    bool TutoOverlayWanted() const;

private:
    // Which screen the tutorial's overlay may show on.
    enum class TutoScreen { None, Game, Menu };
    void RefreshTutoOverlay();
    bool PopupOpen() const;
    bool CalmForIdleReward() const;

    UIAppLink* app_ = nullptr;
    engine::SubscriptionBag subs_;
    TutoScreen tutoScreen_ = TutoScreen::None;
    UIMenu* shownScreen_ = nullptr;
    std::vector<engine::Handle<engine::GameObject>> popups_;
    engine::Handle<engine::GameObject> loading_;
};

template <class V> void visit(UIRootController& r, V& v) {
    v("coreGame", r.coreGame);
    v("gameOver", r.gameOver);
    v("victory", r.victory);
    v("mainMenu", r.mainMenu);
    v("idleRewardsPopup", r.idleRewardsPopup);
    v("uiTuto", r.uiTuto);
}

} // namespace horde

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
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "game/ui/UIAppLink.h"
#include "game/ui/endscreens/UIGameOver.h"
#include "game/ui/endscreens/UIVictory.h"
#include "game/ui/hud/UICoreGame.h"
#include "game/ui/meta/UIIdleRewardMenu.h"
#include "game/ui/meta/UIMainMenu.h"

#include <functional>
#include <string>

namespace horde {

class UIRootController : public engine::Component {
public:
    engine::data::ComponentRef<UICoreGame> coreGame;
    engine::data::ComponentRef<UIGameOver> gameOver;
    engine::data::ComponentRef<UIVictory> victory;
    engine::data::ComponentRef<UIMainMenu> mainMenu;               // optional
    engine::data::ComponentRef<UIIdleRewardMenu> idleRewardsPopup; // optional

    void Setup(UIAppLink* app);
    void Start() override;
    // Lets the idle popup check for a reward.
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

private:
    UIAppLink* app_ = nullptr;
    engine::SubscriptionBag subs_;
};

template <class V> void visit(UIRootController& r, V& v) {
    v("coreGame", r.coreGame);
    v("gameOver", r.gameOver);
    v("victory", r.victory);
    v("mainMenu", r.mainMenu);
    v("idleRewardsPopup", r.idleRewardsPopup);
}

} // namespace horde

#pragma once
// The root of the game's interface: hands every menu below it the application, then switches
// screens on the game's notifications: started or revived -> the in-game screen, game over ->
// the game-over screen, won -> the victory screen, each hiding the others.
//
//   root->Setup(app);   // once, after the interface is built
//
// When it starts it also shows the screen of the state the game is already in (a game started
// before the interface's first frame).
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "game/ui/UIAppLink.h"
#include "game/ui/endscreens/UIGameOver.h"
#include "game/ui/endscreens/UIVictory.h"
#include "game/ui/hud/UICoreGame.h"

#include <string>

namespace horde {

class UIRootController : public engine::Component {
public:
    engine::data::ComponentRef<UICoreGame> coreGame;
    engine::data::ComponentRef<UIGameOver> gameOver;
    engine::data::ComponentRef<UIVictory> victory;

    void Setup(UIAppLink* app);
    void Start() override;
    // Shows `menu` and hides every other menu below the root.
    void ShowOnly(UIMenu* menu);
    // Shows the screen that fits the game's current state.
    void ShowForState();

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
}

} // namespace horde

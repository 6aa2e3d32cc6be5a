#pragma once
// The game's screens, built from the interface templates of the content folder:
//
//   content/ui/<id>.json   one template each; "ui_root" is the whole interface (a canvas with
//                          the menus controller, the root controller and every screen)
//
//   auto ui = GameUI::Create(scene, "content", app);   // null without a ui folder (warned)
//   ui->SetBackKey([&] { return input.backKeyReleased; });
//   ui->ShowMainMenu();            // the menus (with an AppUILink: coins, upgrades, map...)
//
// Template problems (a missing element, an unknown field) are each logged as a warning naming
// the template; a missing image, label or button of the loot, equipment, weapon and debug
// widgets shows as a placeholder box (UIFallback.h), and anything else missing stays empty and
// the screens skip it. Without a localization in the scene the interface adds one built from
// <contentDir>/locales, for its labels (UILocalizedText).
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "game/ui/UIAppLink.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace horde {

class UIRewardedVideoStandIn;
class UIRootController;

// Every component the interface templates may name: the canvas's and the game's screens.
void RegisterGameUiComponents(engine::data::ComponentRegistry& registry);

// Destroying it destroys the interface's objects too (they use its template library).
class GameUI {
public:
    static std::unique_ptr<GameUI> Create(engine::Scene& scene, const std::string& contentDir,
                                          UIAppLink* app);
    ~GameUI();

    void SetBackKey(std::function<bool()> released);
    // Shows the main menu alone; its Play button goes through the loading screen into a game.
    void ShowMainMenu();
    // Shows the loading screen (it warms up the player's level), then runs `done`.
    void ShowLoadingScreen(std::function<void()> done);
    UIRootController* root() const;
    // The in-game screen's loot choices are shown and wait for the player.
    bool WaveLootOpen() const;
    engine::GameObject* rootObject() const;
    // The rewarded-video stand-in over every screen; null when the interface has none.
    UIRewardedVideoStandIn* rewardedVideos() const;
    const engine::data::TemplateLibrary& templates() const { return *library_; }

private:
    GameUI();
    engine::data::ComponentRegistry registry_;
    std::unique_ptr<engine::data::TemplateLibrary> library_;
    engine::Handle<engine::GameObject> root_;
    engine::Scene* scene_ = nullptr;
};

} // namespace horde

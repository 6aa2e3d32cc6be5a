#pragma once
// The main menu: Play, the player's level, best score and coins, the saga map, the upgrade list
// and the settings.
//
//   menu->Show();        // refreshes everything it shows; a pending first-run tutorial starts
//                        // a game at once, or once a waiting reward (the first start's
//                        // welcome coins) is collected and its coins have flown in
//   menu->StartGame();   // the loading screen warms the level up, then the game starts (Go)
//
// Play again while a start is under way does nothing, so a double tap starts one game. Without a
// loading screen the level is warmed up and started at once.
#include "engine/data/TemplateRefs.h"
#include "engine/sequence/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"
#include "game/ui/meta/UILoadingScreen.h"
#include "game/ui/meta/UIMenu.h"
#include "game/ui/meta/UISagaMap.h"
#include "game/ui/meta/UISettings.h"
#include "game/ui/meta/UIUpgradeMenu.h"
#include "game/ui/widgets/UIAmbiancesProgression.h"

namespace horde {

class UIMainMenu : public UIMenu {
public:
    engine::data::ComponentRef<engine::ui::Text> version;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> level;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> bestScore;
    engine::data::ComponentRef<engine::ui::Button> startButton;
    engine::data::ComponentRef<engine::ui::Button> settingsButton;
    engine::data::ComponentRef<UIUpgradeMenu> uiUpgradeMenu;
    engine::data::ComponentRef<UISettings> settings;
    engine::data::ComponentRef<UISagaMap> map;
    engine::data::ComponentRef<UIAmbiancesProgression> ambiances; // optional
    engine::data::ComponentRef<UILoadingScreen> uILoadingScreen;
    bool hasCrossPromo = false;
    engine::Event<> onShownAndSetup;
    bool firstShow = true;

    void Start() override;
    void Show() override;
    void Hide() override;
    void StartGame();
    void OpenSettings();
    // True from StartGame until the game is started.
    bool starting() const { return starting_; }

protected:
    void OnSetup() override;

    // Seconds between collecting the welcome coins and the first run's loading screen.
    static constexpr float kCoinsLandDelay = 1.0f;

private:
    engine::Task Interactable();
    engine::Task StartAfterReward();
    // An idle reward is due or open (a popup shows it at the first calm moment).
    bool RewardWaiting() const;
    void Begin();
    engine::SubscriptionBag subs_;
    bool starting_ = false;
    bool shown_ = false;
    engine::SequenceId autoStart_{};
};

template <class V> void visit(UIMainMenu& r, V& v) {
    v("version", r.version);
    v("level", r.level);
    v("bestScore", r.bestScore);
    v("startButton", r.startButton);
    v("settingsButton", r.settingsButton);
    v("uiUpgradeMenu", r.uiUpgradeMenu);
    v("settings", r.settings);
    v("map", r.map);
    v("ambiances", r.ambiances);
    v("uILoadingScreen", r.uILoadingScreen);
    v("hasCrossPromo", r.hasCrossPromo);
}

} // namespace horde

#pragma once
// The screens' view of the application when the application controller runs it: the game flow
// goes through AppController (warm-up of the saved level, start, back to the menus), progress
// comes from the saved data and adverts from the publisher gateway (none connected: an
// interstitial completes at once, a rewarded video is never watched).
//
//   AppLink link(appScene, gameScene);
//   GameUI::Create(scene, contentDir, &link);
#include "game/core/AppControllerScene.h"
#include "game/core/GameScene.h"
#include "game/ui/UIAppLink.h"

namespace horde {

class AppLink : public UIAppLink {
public:
    AppLink() = default;
    AppLink(const AppScene& app, const GameScene& game) : app_(app), game_(game) {}

    CoreController* Core() const override { return game_.core; }
    TimeManager* Time() const override { return game_.timeManager; }
    long long PlayerLevel() const override;
    int64_t BestScore(long long levelIdx) const override;
    void GoCurrentLevel() override;
    void Go() override;
    // Back to the menus at the default time scale (the game may be frozen or in bullet time).
    void Quit() override;

    void ShowInterstitial(const std::function<void()>& done) override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placement, const std::function<void(bool)>& done) override;
    bool IsFeatureActive(const std::string& feature) const override;

    AppController* App() const { return app_.app; }
    const AppScene& appScene() const { return app_; }

private:
    AppScene app_;
    GameScene game_;
};

} // namespace horde

#pragma once
// The application controller as the screens see it: the game flow, the player's progress and
// the meta controllers of the application scene.
//
//   AppScene app = BuildAppScene(scene, game, meta, services);
//   AppUILink link(game, app);                       // must outlive the interface
//   auto ui = GameUI::Create(scene, "content", &link);
//   ui->ShowMainMenu();                              // Play: loading screen, then the game
//
// Adverts go through the publisher gateway (no network connected: interstitials complete at
// once, rewarded videos are its video player's, the screens' stand-in); A/B features through
// the features controller.
#include "game/core/AppControllerScene.h"
#include "game/ui/UIAppLink.h"
#include "game/ui/meta/UIMetaServices.h"

#include <functional>

namespace horde {

class AppUILink : public UIAppLink {
public:
    AppUILink(const GameScene& game, const AppScene& app);

    // Whether the first-run tutorial has not ended yet: set from the application's tutorial when it
    // has one; unset: false.
    std::function<bool()> tutorialPending;

    CoreController* Core() const override { return core_; }
    TimeManager* Time() const override { return time_; }
    long long PlayerLevel() const override;
    int64_t BestScore(long long levelIdx) const override;
    void GoCurrentLevel() override;
    void Go() override;
    void Quit() override;
    void ShowInterstitial(const std::function<void()>& done) override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placement, const std::function<void(bool)>& done) override;
    bool IsFeatureActive(const std::string& feature) const override;

    const UIMetaServices* Meta() const override { return &meta_; }
    long long SelectedLevel() const override;
    int LevelStars(long long levelIdx) const override;
    int64_t BestScoreOverall() const override;
    bool TutorialPending() const override { return tutorialPending && tutorialPending(); }
    void ResetTutorial() override;

private:
    CoreController* core_ = nullptr;
    TimeManager* time_ = nullptr;
    UIMetaServices meta_;
    engine::Handle<VARN::Toolkit::ABTests::ABFeaturesController> features_;
};

} // namespace horde

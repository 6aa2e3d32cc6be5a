#pragma once
// The adapter between the game and the publisher's SDKs (local ones here, see PublisherSdks.h).
//
//   VARN::QuilletAdapter adapter(provider, &prefs, &log);   // inits the social SDK, sets up cohorts
//   adapter.ShowRewardedVideo([](bool ok) { ... }, "idle");   // ok == false, at once
//
// - Cohorts go to the cohort provider, which stores them in the preference
//   "Varn_QuilletAdapter_Current_Cohort" through this adapter's delegates (saved at once).
//   Without a provider the cohort calls answer empty and do nothing.
// - Rewarded videos are the video player's (RewardedVideoPlayer.h): without one none is
//   available and a request answers at once that nothing was watched. Interstitials and
//   consent checks complete at once, the banner and the cross-promotion show nothing;
//   ShowGDPRSettings logs an error.
// - Game events go to the publisher SDK, then a progression event to the analytics SDK.
#include "engine/scene/Handle.h"
#include "game/publisher/IQuill.h"
#include "game/publisher/PublisherSdks.h"
#include "game/publisher/RewardedVideoPlayer.h"

namespace engine {
class Preferences;
}
namespace VARN::Toolkit::ABTests {
class ToolkitABCohortProvider;
}

namespace VARN {

class AnalyticsLog;

class QuilletAdapter : public IQuill {
public:
    static constexpr const char* CurrentCohortKey = "Varn_QuilletAdapter_Current_Cohort";

    // `preferences`, `log` and `social` may be null (cohorts then are not stored, events not
    // written, a private social SDK is used); those given must outlive the adapter.
    QuilletAdapter(engine::Handle<Toolkit::ABTests::ToolkitABCohortProvider> cohortProvider,
                   engine::Preferences* preferences, AnalyticsLog* log, SocialSdk* social = nullptr);

    engine::Handle<Toolkit::ABTests::ToolkitABCohortProvider> cohortProvider;
    // A debug switch the adapter keeps for the debug panel; nothing reads it.
    bool debugRewardedVideoAvailable = false;

    std::vector<std::string> GetAbTests() override;
    std::string GetPlayerCohort() override;
    void SetPlayerCohort(const std::string& cohortName) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(std::function<void(bool)> callback, const std::string& rewardedType) override;
    void ShowInterstitial(std::function<void()> onComplete) override;
    void OnGameStarted(const std::string& levelNumber, const EventProperties& eventProperties) override;
    void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                        const EventProperties& eventProperties) override;
    void RequestGdprApplicability(std::function<void(bool)> callback) override;
    void ShowGDPRSettings() override;
    void ShowGDPRBanner() override {}
    void ShowBanner() override {}
    void ShowCrossPromo() override {}
    void HideCrossPromo() override {}

    // Who plays rewarded videos from now on; a null handle: none.
    void SetVideoPlayer(engine::Handle<RewardedVideoPlayer> player) { videos_ = player; }

    AnalyticsSdk& analytics() { return analytics_; }
    const SocialSdk& social() const { return *social_; }

    // The stored cohort ("" when none), and storing one.
    std::string LoadCohort() const;
    void SaveCohort(const std::string& cohort);

private:
    engine::Preferences* preferences_;
    PublisherSdk publisher_;
    AnalyticsSdk analytics_;
    SocialSdk ownSocial_;
    SocialSdk* social_;
    engine::Handle<RewardedVideoPlayer> videos_;
};

} // namespace VARN

#pragma once
// The one gateway to the publisher's services: every caller goes through MetaQuill::Instance().
//
//   auto* quill = go->AddComponent<VARN::MetaQuill>(VARN::MetaQuillDef{provider, &prefs, &log});
//   VARN::MetaQuill::Instance()->IsRewardedVideoAvailable();   // "Ads_Rewarded" and a video player
//   VARN::MetaQuill::Instance()->ShowRewardedVideo(cb, "idle"); // cb(watched), when it ends
//
// At creation it becomes the instance (a second one warns "There is more than one instance of
// type MetaQuill" and stays unused), creates its QuilletAdapter and gives the analytics SDK the
// build name ("major.minor").
// Availability answers come from the A/B feature table (ABFeaturesController instance, cached
// answers); without a controller or a row for the feature they are false. A rewarded video also
// needs the adapter's video player (QuilletAdapter::SetVideoPlayer). Every other request is
// forwarded to the adapter.
#include "engine/scene/Handle.h"
#include "game/publisher/IQuill.h"
#include "game/publisher/QuilletAdapter.h"
#include "game/toolkit/UniqueInstance.h"

#include <memory>
#include <string_view>

namespace VARN {

struct MetaQuillDef {
    engine::Handle<Toolkit::ABTests::ToolkitABCohortProvider> cohortProvider;
    engine::Preferences* preferences = nullptr; // must outlive the component
    AnalyticsLog* analyticsLog = nullptr;       // must outlive the component
};

class MetaQuill : public Toolkit::UniqueInstance<MetaQuill>, public IQuill {
public:
    explicit MetaQuill(MetaQuillDef def = {}) : def_(def) {}

    engine::Handle<Toolkit::ABTests::ToolkitABCohortProvider> cohortProvider() const {
        return def_.cohortProvider;
    }
    // Null only before creation.
    QuilletAdapter* source() const { return source_.get(); }

    // Nothing to do in this game.
    void OnGameInteractable() {}
    // Logs "<adapter type> : <error>" as an error.
    static void LogError(std::string_view error);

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
    void ShowGDPRBanner() override;
    void ShowBanner() override;
    void ShowCrossPromo() override;
    void HideCrossPromo() override;

protected:
    void OnInstanceCreated() override;

private:
    static bool FeatureOn(const char* id);

    MetaQuillDef def_;
    std::unique_ptr<QuilletAdapter> source_;
};

} // namespace VARN

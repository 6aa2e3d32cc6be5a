#include "game/publisher/MetaQuill.h"

#include "engine/log/Log.h"
#include "game/publisher/ABFeatures.h"
#include "game/save/VersionData.h"
#include "game/toolkit/abtests/ABFeaturesController.h"

namespace VARN {

void MetaQuill::OnInstanceCreated() {
    // The forwarding methods dereference source_ without a test, so this has to run before any of
    // them is called.
    source_ = std::make_unique<QuilletAdapter>(def_.cohortProvider, def_.preferences, def_.analyticsLog);
    // Has to precede the first game event, because the analytics SDK copies the stored build name
    // into each progression event.
    source_->analytics().SetBuild(horde::VersionUtils::GetVersionData().GetVersionName());
}

// Static, so the adapter can report errors without reaching for an instance.
void MetaQuill::LogError(std::string_view error) {
    engine::Log::Error("VARN::QuilletAdapter : " + std::string(error));
}

bool MetaQuill::FeatureOn(const char* id) {
    // Looked up on each call, so a controller created after this component is still found.
    auto* features = Toolkit::ABTests::ABFeaturesController::Instance();
    return features != nullptr && features->IsFeatureActive(id, true);
}

std::vector<std::string> MetaQuill::GetAbTests() {
    return source_->GetAbTests();
}

std::string MetaQuill::GetPlayerCohort() {
    return source_->GetPlayerCohort();
}

void MetaQuill::SetPlayerCohort(const std::string& cohortName) {
    source_->SetPlayerCohort(cohortName);
}

bool MetaQuill::IsRewardedVideoAvailable() {
    return FeatureOn(ABFeatures::Ads_Rewarded) && source_->IsRewardedVideoAvailable();
}

void MetaQuill::ShowRewardedVideo(std::function<void(bool)> callback, const std::string& rewardedType) {
    source_->ShowRewardedVideo(std::move(callback), rewardedType);
}

void MetaQuill::ShowInterstitial(std::function<void()> onComplete) {
    // No advertising service: the answer changes nothing, the interstitial "ends" at once.
    (void)FeatureOn(ABFeatures::Ads_Interstitials);
    source_->ShowInterstitial(std::move(onComplete));
}

void MetaQuill::OnGameStarted(const std::string& levelNumber, const EventProperties& eventProperties) {
    source_->OnGameStarted(levelNumber, eventProperties);
}

void MetaQuill::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                               const EventProperties& eventProperties) {
    source_->OnGameFinished(levelComplete, score, levelNumber, eventProperties);
}

void MetaQuill::RequestGdprApplicability(std::function<void(bool)> callback) {
    source_->RequestGdprApplicability(std::move(callback));
}

void MetaQuill::ShowGDPRSettings() {
    source_->ShowGDPRSettings();
}

void MetaQuill::ShowGDPRBanner() {
    source_->ShowGDPRBanner();
}

void MetaQuill::ShowBanner() {
    (void)FeatureOn(ABFeatures::Ads_Banner);
    source_->ShowBanner();
}

void MetaQuill::ShowCrossPromo() {
    (void)FeatureOn(ABFeatures::Ads_Cross_Promotion);
    source_->ShowCrossPromo();
}

void MetaQuill::HideCrossPromo() {
    source_->HideCrossPromo();
}

} // namespace VARN

#include "game/publisher/QuilletAdapter.h"

#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "game/publisher/MetaQuill.h"
#include "game/toolkit/abtests/ABCohortProvider.h"

#include <algorithm>

namespace VARN {

QuilletAdapter::QuilletAdapter(engine::Handle<Toolkit::ABTests::ToolkitABCohortProvider> provider,
                               engine::Preferences* preferences, AnalyticsLog* log, SocialSdk* social)
    : cohortProvider(provider), preferences_(preferences), publisher_(log), analytics_(log),
      social_(social != nullptr ? social : &ownSocial_) {
    // A social SDK passed in may have been initialised by its owner already; it is then left as it
    // is.
    if (!social_->IsInitialized()) {
        social_->Init();
    }
    if (auto* p = cohortProvider.Get()) {
        // The delegates capture this, so the adapter must stay alive and at the same address for
        // as long as the provider may call them.
        p->Setup([this] { return LoadCohort(); }, [this](const std::string& c) { SaveCohort(c); });
    }
}

namespace {

// A cohort the table does not list switches no feature: every feature keeps its default.
void WarnIfUnknown(const Toolkit::ABTests::ToolkitABCohortProvider* provider, const std::string& cohort) {
    // An empty name means no cohort is stored or a reset is requested, neither of which deserves a
    // warning.
    if (provider == nullptr || cohort.empty()) {
        return;
    }
    const auto known = provider->GetAvailableCohorts();
    if (std::find(known.begin(), known.end(), cohort) == known.end()) {
        engine::Log::Warning("Cohort " + cohort +
                             " is not in the cohort table: features keep their defaults");
    }
}

} // namespace

std::string QuilletAdapter::LoadCohort() const {
    std::string cohort =
        preferences_ != nullptr ? preferences_->GetString(CurrentCohortKey, "") : std::string();
    // Only warns: an unknown cohort is still returned, so a stored name survives even if the table
    // no longer lists it.
    WarnIfUnknown(cohortProvider.Get(), cohort);
    return cohort;
}

void QuilletAdapter::SaveCohort(const std::string& cohort) {
    if (preferences_ == nullptr) {
        return;
    }
    preferences_->SetString(CurrentCohortKey, cohort);
    // Saved at once so that the cohort does not depend on a later save by someone else.
    preferences_->Save();
}

std::vector<std::string> QuilletAdapter::GetAbTests() {
    auto* p = cohortProvider.Get();
    // An empty list, not an error, is the answer when there is no provider.
    return p != nullptr ? p->GetAvailableCohorts() : std::vector<std::string>{};
}

std::string QuilletAdapter::GetPlayerCohort() {
    auto* p = cohortProvider.Get();
    return p != nullptr ? p->GetPlayerCohort() : std::string();
}

void QuilletAdapter::SetPlayerCohort(const std::string& cohortName) {
    auto* p = cohortProvider.Get();
    if (p == nullptr) {
        return;
    }
    // The name is passed on even if it is unknown; the check affects only the log.
    WarnIfUnknown(p, cohortName);
    p->SetPlayerCohort(cohortName);
    // Setup receives the same pair of delegates as in the constructor, so loading and saving keep
    // working after the reset.
    if (cohortName.empty()) {
        // A reset: the provider forgets the cohort too, so the next query draws a new one.
        p->Setup([this] { return LoadCohort(); }, [this](const std::string& c) { SaveCohort(c); });
    }
}

bool QuilletAdapter::IsRewardedVideoAvailable() {
    const RewardedVideoPlayer* player = videos_.Get();
    return player != nullptr && player->IsAvailable();
}

void QuilletAdapter::ShowRewardedVideo(std::function<void(bool)> callback, const std::string& rewardedType) {
    if (!callback) {
        callback = [](bool) {};
    }
    RewardedVideoPlayer* player = videos_.Get();
    if (player == nullptr || !player->IsAvailable()) {
        callback(false);
        return;
    }
    player->Play(rewardedType, std::move(callback));
}

void QuilletAdapter::ShowInterstitial(std::function<void()> onComplete) {
    if (onComplete) {
        onComplete();
    }
}

void QuilletAdapter::OnGameStarted(const std::string& levelNumber, const EventProperties& eventProperties) {
    // The publisher event is written first, so its line comes before the progression line in the
    // log.
    publisher_.GameStarted(levelNumber, eventProperties);
    analytics_.Progression(ProgressionStatus::Start, "game", std::nullopt);
}

void QuilletAdapter::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                                    const EventProperties& eventProperties) {
    publisher_.GameFinished(levelComplete, score, levelNumber, eventProperties);
    // A loss is reported as Fail, with its score as well. The cast drops the fraction: 12.9 is
    // sent as 12.
    analytics_.Progression(levelComplete ? ProgressionStatus::Complete : ProgressionStatus::Fail, "game",
                           static_cast<int>(score));
}

void QuilletAdapter::RequestGdprApplicability(std::function<void(bool)> callback) {
    if (callback) {
        callback(false);
    }
}

void QuilletAdapter::ShowGDPRSettings() {
    MetaQuill::LogError("Trying to show GDPR settings is not supported.");
}

} // namespace VARN

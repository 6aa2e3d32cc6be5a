#include "game/toolkit/abtests/ABCohortProvider.h"

#include "engine/log/Log.h"
#include "game/toolkit/storage/Preferences.h"

#include <chrono>

namespace VARN::Toolkit::ABTests {

ToolkitABCohortProvider::ToolkitABCohortProvider()
    : random_(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
              static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

void ToolkitABCohortProvider::Setup(std::function<std::string()> load,
                                    std::function<void(const std::string&)> save) {
    getSavedCohortDelegate = std::move(load);
    saveCohortDelegate = std::move(save);
    // Without this, a cohort read through the earlier delegates would still be answered.
    currentCohort_.reset();
}

std::string ToolkitABCohortProvider::GetPlayerCohort() {
    if (currentCohort_) {
        return *currentCohort_;
    }
    if (!getSavedCohortDelegate) {
        engine::Log::Error(
            "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate");
        return {};
    }
    currentCohort_ = getSavedCohortDelegate();
    engine::Log::Debug("Saved cohort was : " + *currentCohort_);
    if (currentCohort_->empty()) {
        // An empty draw is stored as empty too, which reads back as "draw again".
        SetPlayerCohort(DrawRandomCohort(random_, cohortsDef));
    }
    return *currentCohort_;
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts() const {
    std::vector<std::string> out{ControlCohortName};
    out.insert(out.end(), cohortsDef.cohorts.begin(), cohortsDef.cohorts.end());
    return out;
}

void ToolkitABCohortProvider::SetPlayerCohort(const std::string& cohort) {
    if (!saveCohortDelegate) {
        engine::Log::Error(
            "Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate");
        return;
    }
    currentCohort_ = cohort;
    saveCohortDelegate(cohort);
    engine::Log::Debug("New cohort " + cohort + " set");
}

std::string ToolkitABCohortProvider::CohortForValue(double u, const ABCohortsDef& def) {
    float sum = 0.0f;
    // Each call moves the running sum on by one share, so it must run exactly once per cohort, in
    // order.
    auto check = [&] {
        sum += def.cohortPercentageChance;
        return u <= static_cast<double>(sum);
    };
    if (check()) {
        return ControlCohortName;
    }
    // With a chance of 0.25 and cohorts A and B, u = 0.3 fails Control at 0.25 and gives A at 0.5;
    // u = 0.9 passes B's 0.75 and gives none.
    for (const std::string& c : def.cohorts) {
        if (check()) {
            return c;
        }
    }
    return {};
}

std::string ToolkitABCohortProvider::DrawRandomCohort(Random& random, const ABCohortsDef& def) {
    std::string result = CohortForValue(random.NextDouble(), def);
    engine::Log::Debug("Draw cohort result : " + result);
    return result;
}

void SetupWithPreferences(ToolkitABCohortProvider& provider, IPreferences& prefs) {
    // The empty default makes an absent preference read as no saved cohort, which leads
    // GetPlayerCohort to draw.
    provider.Setup([&prefs] { return prefs.GetString(kCohortPreferenceKey, ""); },
                   [&prefs](const std::string& c) { prefs.SetString(kCohortPreferenceKey, c); });
}

} // namespace VARN::Toolkit::ABTests

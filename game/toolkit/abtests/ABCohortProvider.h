#pragma once
// The player's A/B cohort: drawn once, stored through the delegates given by Setup, answered
// from memory afterwards.
//
//   provider->Setup(load, save);          // e.g. CohortPreferenceDelegates(prefs)
//   provider->GetPlayerCohort();          // stored cohort, or a fresh draw that is stored
//
// GetPlayerCohort without a load delegate logs "Please call setup of ToolkitABCohortProvider
// with a valid getSavedCohortDelegate" and answers ""; SetPlayerCohort without a save delegate
// logs "Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate" and
// does nothing. A draw that gives no cohort (chances below 1 in total) stores "", so the next
// start draws again.
#include "engine/scene/Component.h"
#include "game/toolkit/abtests/ABTestsDefs.h"
#include "game/toolkit/random/Random.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace VARN::Toolkit {
class IPreferences;
}

namespace VARN::Toolkit::ABTests {

class IABCohortProvider : public engine::Component {
public:
    virtual std::string GetPlayerCohort() = 0;
    virtual std::vector<std::string> GetAvailableCohorts() const = 0;
    virtual void SetPlayerCohort(const std::string& cohort) = 0;
};

class ToolkitABCohortProvider : public IABCohortProvider {
public:
    static constexpr const char* ControlCohortName = kControlCohortName;

    // Seeded from the clock; pass a seed for a reproducible draw.
    ToolkitABCohortProvider();
    explicit ToolkitABCohortProvider(uint64_t seed) : random_(seed) {}

    ABCohortsDef cohortsDef;
    std::function<std::string()> getSavedCohortDelegate;
    std::function<void(const std::string&)> saveCohortDelegate;

    // Stores the delegates and forgets the cohort known so far.
    void Setup(std::function<std::string()> load, std::function<void(const std::string&)> save);

    std::string GetPlayerCohort() override;
    // "Control" followed by the authored cohorts, in order.
    std::vector<std::string> GetAvailableCohorts() const override;
    void SetPlayerCohort(const std::string& cohort) override;

    // Draws with one value of `random` (see CohortForValue); logs "Draw cohort result : <c>".
    static std::string DrawRandomCohort(Random& random, const ABCohortsDef& def);
    // The cohort a draw of u in [0, 1) gives: the first of "Control" + cohorts whose running
    // sum of cohortPercentageChance reaches u; "" when none does.
    static std::string CohortForValue(double u, const ABCohortsDef& def);

    const std::optional<std::string>& currentCohort() const { return currentCohort_; }

private:
    std::optional<std::string> currentCohort_;
    Random random_;
};

// The preference the publisher layer keeps the cohort in.
inline constexpr const char* kCohortPreferenceKey = "Varn_QuilletAdapter_Current_Cohort";

// Setup with delegates reading and writing kCohortPreferenceKey in `prefs` (which must outlive
// the provider).
void SetupWithPreferences(ToolkitABCohortProvider& provider, IPreferences& prefs);

} // namespace VARN::Toolkit::ABTests

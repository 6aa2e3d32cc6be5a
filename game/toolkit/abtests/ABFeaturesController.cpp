/*
 * Resolves a feature in three steps: cached answer, then defaultOn from the table, then the first
 * modifier whose cohort is the player's. Answers stay in features_ until ClearCache(), so code
 * that assigns def directly or changes the cohort must call it.
 */
#include "game/toolkit/abtests/ABFeaturesController.h"

namespace VARN::Toolkit::ABTests {

void ABFeaturesController::Configure(ABFeaturesDef features, const ABCohortsDef& cohorts) {
    // Must run before the move below, which takes the contents of features. The problem count is
    // ignored, so a faulty table is still installed.
    ValidateABTables(cohorts, features);
    def = std::move(features);
    ClearCache();
}

bool ABFeaturesController::CohortIs(const std::string& value) {
    IABCohortProvider* provider = cohortProvider.Get();
    return provider != nullptr && provider->GetPlayerCohort() == value;
}

bool ABFeaturesController::IsFeatureActive(const std::string& id, bool useCache) {
    if (useCache) {
        auto it = features_.find(id);
        if (it != features_.end()) {
            return it->second;
        }
    }
    const ABFeature* feature = nullptr;
    for (const ABFeature& f : def.features) {
        if (f.id == id) {
            feature = &f;
            break;
        }
    }
    if (!feature) {
        // Returned without being cached.
        return false;
    }
    bool result = feature->defaultOn;
    for (const ABCohortDef& m : feature->modifierCohort) {
        if (CohortIs(m.cohort)) {
            result = m.onModifier;
            break;
        }
    }
    if (useCache) {
        features_[id] = result;
    }
    return result;
}

} // namespace VARN::Toolkit::ABTests

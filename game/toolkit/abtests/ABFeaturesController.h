#pragma once
// Whether a named feature is on for this player, from the authored table and the player's
// cohort; each answer can be cached for the life of the application.
//
//   controller->cohortProvider = engine::Handle<IABCohortProvider>(provider);
//   controller->def = features;
//   controller->IsFeatureActive("bigChests");   // false for an id missing from the table
//
// Without a cohort provider every player counts as having no cohort (defaultOn applies).
#include "engine/scene/Handle.h"
#include "game/toolkit/UniqueInstance.h"
#include "game/toolkit/abtests/ABCohortProvider.h"

#include <string>
#include <unordered_map>

namespace VARN::Toolkit::ABTests {

class ABFeaturesController : public UniqueInstance<ABFeaturesController> {
public:
    engine::Handle<IABCohortProvider> cohortProvider;
    ABFeaturesDef def;

    // Installs the feature table, warns about its problems against `cohorts` (see
    // ValidateABTables) and forgets the cached answers.
    void Configure(ABFeaturesDef features, const ABCohortsDef& cohorts);

    bool IsFeatureActive(const std::string& id, bool useCache = true);
    // Forgets the cached answers (a cohort change then shows at once).
    void ClearCache() { features_.clear(); }
    bool CohortIs(const std::string& value);

private:
    std::unordered_map<std::string, bool> features_;
};

} // namespace VARN::Toolkit::ABTests

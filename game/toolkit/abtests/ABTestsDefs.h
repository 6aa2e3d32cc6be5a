#pragma once
// Authored A/B tables: the cohorts players are drawn into, and which features each cohort
// switches.
//
//   ABCohortsDef  {"cohortPercentageChance": 0.3, "cohorts": ["A", "B"]}   ("Control" is implicit)
//   ABFeaturesDef {"features": [{"id": "bigChests", "defaultOn": false,
//                                "modifierCohort": [{"cohort": "B", "onModifier": true}]}]}
//
// ValidateABTables warns about table problems, naming the key and what happens instead: a
// feature listed twice (the first decides), a feature without id (never found), a cohort listed
// twice or named "Control", a modifier for a cohort that does not exist (never applies) or
// listed twice for one feature (the first decides), and chances that can never reach a cohort.
#include <string>
#include <vector>

namespace VARN::Toolkit::ABTests {

struct ABCohortsDef {
    float cohortPercentageChance = 0.0f;
    std::vector<std::string> cohorts;
};
template <class V> void visit(ABCohortsDef& r, V& v) {
    v("cohortPercentageChance", r.cohortPercentageChance);
    v("cohorts", r.cohorts);
}

struct ABCohortDef {
    std::string cohort;
    bool onModifier = true;
};
template <class V> void visit(ABCohortDef& r, V& v) {
    v("cohort", r.cohort);
    v("onModifier", r.onModifier);
}

struct ABFeature {
    std::string id;
    bool defaultOn = false;
    std::vector<ABCohortDef> modifierCohort;
};
template <class V> void visit(ABFeature& r, V& v) {
    v("id", r.id);
    v("defaultOn", r.defaultOn);
    v("modifierCohort", r.modifierCohort);
}

struct ABFeaturesDef {
    std::vector<ABFeature> features;
};
template <class V> void visit(ABFeaturesDef& r, V& v) {
    v("features", r.features);
}

inline constexpr const char* kControlCohortName = "Control";

// Logs one warning per problem; answers the number of problems.
int ValidateABTables(const ABCohortsDef& cohorts, const ABFeaturesDef& features);

} // namespace VARN::Toolkit::ABTests

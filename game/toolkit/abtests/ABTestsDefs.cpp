/*
 * Checks the cohort table first and the feature table second, because the names gathered from the
 * first decide which modifiers in the second are known. Each problem is logged and counted, and
 * nothing is changed or rejected.
 */
#include "game/toolkit/abtests/ABTestsDefs.h"

#include "engine/log/Log.h"

#include <set>

namespace VARN::Toolkit::ABTests {

int ValidateABTables(const ABCohortsDef& cohortsDef, const ABFeaturesDef& featuresDef) {
    int problems = 0;
    auto warn = [&problems](const std::string& message) {
        engine::Log::Warning(message);
        ++problems;
    };
    // Starting with the implicit cohort makes a listed "Control" count as a duplicate, and lets
    // modifiers name it without a warning.
    std::set<std::string> cohorts{kControlCohortName};
    for (const std::string& c : cohortsDef.cohorts) {
        if (!cohorts.insert(c).second) {
            warn("A/B cohort \"" + c + "\" is listed twice; it is drawn more often than the others");
        }
    }
    // The extra entry is the implicit Control. With cohorts A and B there are 3 entries, so a
    // chance of 0.3 gives 0.9 and warns.
    const size_t entries = cohortsDef.cohorts.size() + 1;
    if (cohortsDef.cohortPercentageChance <= 0.0f) {
        warn("A/B cohortPercentageChance is not positive; no cohort is ever drawn");
    } else if (cohortsDef.cohortPercentageChance * static_cast<float>(entries) < 1.0f) {
        warn("A/B cohort chances add up to less than 1; some draws give no cohort and are drawn again at the "
             "next "
             "start");
    }
    std::set<std::string> ids;
    for (const ABFeature& f : featuresDef.features) {
        if (f.id.empty()) {
            warn("A/B feature without id; it is never found");
            continue;
        }
        if (!ids.insert(f.id).second) {
            warn("A/B feature \"" + f.id + "\" is listed twice; the first entry decides");
            // Lookup stops at the first entry with an id, so the modifiers of a repeated one have
            // no effect and are not checked.
            continue;
        }
        std::set<std::string> modified;
        for (const ABCohortDef& m : f.modifierCohort) {
            if (!cohorts.count(m.cohort)) {
                warn("A/B feature \"" + f.id + "\" names unknown cohort \"" + m.cohort +
                     "\"; defaultOn applies");
            } else if (!modified.insert(m.cohort).second) {
                warn("A/B feature \"" + f.id + "\" modifies cohort \"" + m.cohort +
                     "\" twice; the first modifier decides");
            }
        }
    }
    return problems;
}

} // namespace VARN::Toolkit::ABTests

#pragma once
// Loads the meta game's configuration from a content folder:
//
//   meta/meta.json       MetaDef (idle rewards, leaderboard, skins)
//   meta/upgrades.json   UpgradableDef
//   meta/abtests.json    {"cohorts": ABCohortsDef, "features": ABFeaturesDef}
//
// Loading errors (missing file, bad JSON, wrong types) are reported in `errors` with file and
// path; the result is then made of defaults for what could not be read. Values that load but
// make no sense (negative costs, upgrades without cost or value, skins without name) are
// warned about, naming the asset, and replaced by a safe value (see SanitizeUpgradableDef).
#include "engine/data/Record.h"
#include "game/meta/MetaDef.h"
#include "game/meta/upgrades/UpgradableDef.h"
#include "game/toolkit/abtests/ABTestsDefs.h"

#include <memory>
#include <string>

namespace horde {

struct ABTablesDef {
    VARN::Toolkit::ABTests::ABCohortsDef cohorts;
    VARN::Toolkit::ABTests::ABFeaturesDef features;
};
template <class V> void visit(ABTablesDef& r, V& v) {
    v("cohorts", r.cohorts);
    v("features", r.features);
}

struct MetaContent {
    MetaDef meta;
    UpgradableDef upgrades;
    ABTablesDef abTests;
};

// Never null; check `errors`.
std::unique_ptr<MetaContent> LoadMetaContent(const std::string& contentDir, engine::data::LoadErrors& errors);
// The same into `content` (the application's content extends the meta records).
void LoadMetaContentInto(const std::string& contentDir, MetaContent& content,
                         engine::data::LoadErrors& errors);

// Warns about skins without a name or with a negative cost (then 0), naming them. Answers the
// number of warnings.
int SanitizeMetaDef(MetaDef& def, const std::string& file);

} // namespace horde

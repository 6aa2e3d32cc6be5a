#pragma once
// The saga map's zones: authored artwork each holding a fixed number of level buttons, used
// in turn (and again from the first once the list runs out).
//
//   "sagaMapDef": { "mapZones": [ { "levelCount": 5, "zoneTemplate": "saga_zone_city" },
//                                 { "levelCount": 5, "zoneTemplate": "saga_zone_forest" } ] }
#include "engine/data/TemplateRefs.h"

#include <vector>

namespace horde {

struct SagaMapZoneDef {
    int levelCount = 5;                     // buttons in the zone
    engine::data::TemplateRef zoneTemplate; // a UISagaMapZone template
};
template <class V> void visit(SagaMapZoneDef& r, V& v) {
    v("levelCount", r.levelCount);
    v("zoneTemplate", r.zoneTemplate);
}

struct SagaMapDef {
    int onboardingMapButtonMinLevel = 0; // not read by the game
    std::vector<SagaMapZoneDef> mapZones;
};
template <class V> void visit(SagaMapDef& r, V& v) {
    v("onboardingMapButtonMinLevel", r.onboardingMapButtonMinLevel);
    v("mapZones", r.mapZones);
}

} // namespace horde

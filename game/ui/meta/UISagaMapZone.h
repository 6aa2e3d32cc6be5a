#pragma once
// One zone of the saga map: its artwork and the anchor points of its level buttons.
//
// The zone sits in the map's container with its pivot at its bottom-left corner; each anchor is
// a rectangle of the zone whose anchors are collapsed on one point.
#include "engine/data/Template.h"
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAppLink.h"
#include "game/ui/meta/SagaMapDef.h"

#include <vector>

namespace horde {

class UISagaMapButton;

class UISagaMapZone : public engine::Component {
public:
    std::vector<engine::data::ComponentRef<engine::ui::RectTransform>> buttonsPositions;

    const SagaMapZoneDef* Def() const { return def_; }
    long long StartLevelIdx() const { return startLevelIdx_; }
    // The zone's width in the container's units.
    float Width() const;

    void Setup(const SagaMapZoneDef* def, long long startLevelIdx);
    // Builds the button of slot `indexInZone` under `parent` (the map's container) where the
    // slot's anchor lies, and sets it up for level StartLevelIdx + indexInZone. A slot without an
    // anchor logs "Missing button position for index {0} in map zone {1}" and builds nothing.
    UISagaMapButton* CreateButton(UIAppLink* app, const engine::data::TemplateLibrary& library,
                                  const engine::data::Template& buttonTemplate, int indexInZone,
                                  bool transition, bool showStarsChange, engine::GameObject& parent);

private:
    const SagaMapZoneDef* def_ = nullptr;
    long long startLevelIdx_ = 0;
};

template <class V> void visit(UISagaMapZone& r, V& v) {
    v("buttonsPositions", r.buttonsPositions);
}

} // namespace horde

#pragma once
// Up to `maxArrows` arrows pointing at a list of world objects: arrow i follows target i, the
// arrows beyond the targets are hidden. Arrows exist only after a Reset (SetTargets with
// `reset`); before that nothing is shown.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "game/ui/widgets/UITargetArrow.h"

#include <vector>

namespace engine::data {
class TemplateLibrary;
}

namespace horde {

class UITargetArrows : public engine::Component {
public:
    int maxArrows = 5;
    engine::data::TemplateRef arrowTemplate;
    // The library the arrow template came from; without it Reset makes no arrow.
    const engine::data::TemplateLibrary* library = nullptr;

    void SetTargets(const std::vector<engine::GameObject*>& targets, bool reset);
    // Empties its children and creates `maxArrows` inactive arrows.
    void Reset();
    void Update() override;

    const std::vector<engine::Handle<UITargetArrow>>& arrows() const { return arrows_; }

private:
    std::vector<engine::Handle<engine::GameObject>> targets_;
    std::vector<engine::Handle<UITargetArrow>> arrows_;
    bool hasTargets_ = false;
};

template <class V> void visit(UITargetArrows& r, V& v) {
    v("maxArrows", r.maxArrows);
    v("arrowTemplate", r.arrowTemplate);
}

} // namespace horde

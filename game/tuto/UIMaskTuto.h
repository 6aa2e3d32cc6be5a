#pragma once
// Four panels that darken everything but one clear rectangle of the screen.
//
//   mask->SetZone({x, y}, {w, h});   // (x, y): centre of the clear rectangle, from the middle
//
// The panels are authored as: `top` stretched over the upper half (anchors (0, 0.5)-(1, 1)),
// `bottom` over the lower half ((0, 0)-(1, 0.5)), `right` over the right half ((0.5, 0.5)-(1, 0.5))
// and `left` over the left half ((0, 0.5)-(0.5, 0.5)), so positions are measured from the
// screen's middle. A missing panel is skipped.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace horde {

// Sets the rectangle's edges relative to its anchor box: `offsetMin` from the box's lower-left
// corner, `offsetMax` from its upper-right one (anchors and pivot are kept).
void SetRectOffsets(engine::ui::RectTransform& rt, glm::vec2 offsetMin, glm::vec2 offsetMax);
glm::vec2 RectOffsetMin(const engine::ui::RectTransform& rt);
glm::vec2 RectOffsetMax(const engine::ui::RectTransform& rt);

class UIMaskTuto : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::RectTransform> top;
    engine::data::ComponentRef<engine::ui::RectTransform> bottom;
    engine::data::ComponentRef<engine::ui::RectTransform> right;
    engine::data::ComponentRef<engine::ui::RectTransform> left;

    void SetZone(glm::vec2 center, glm::vec2 size);
};

template <class V> void visit(UIMaskTuto& r, V& v) {
    v("top", r.top);
    v("bottom", r.bottom);
    v("right", r.right);
    v("left", r.left);
}

} // namespace horde

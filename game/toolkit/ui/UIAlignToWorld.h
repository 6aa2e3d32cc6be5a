#pragma once
// Interface elements pinned to a point or an object of the world, as the main camera sees it.
// A point behind the camera leaves the element where it was.
//
//   auto* a = marker->AddComponent<UIAlignToWorldTarget>();  a->target = zombie->handle();
//   a->keepAligned = true;                                    // follows it every frame
#include "engine/data/Record.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace VARN::Toolkit::UI {

class UIAlignToWorldPosition : public engine::Component {
public:
    glm::vec3 targetPosition{0.0f};
    bool keepAligned = false;
    engine::Handle<engine::ui::RectTransform> rectTransform; // its own, found at start

    void Start() override;
    void Update() override;
    // Aligns now; false when it could not (see UIUtils::AlignToWorldPosition).
    bool AlignNow();
};
template <class V> void visit(UIAlignToWorldPosition& r, V& v) {
    v("targetPosition", r.targetPosition);
    v("keepAligned", r.keepAligned);
}

class UIAlignToWorldTarget : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    bool keepAligned = false;
    engine::Handle<engine::ui::RectTransform> rectTransform;

    void Start() override;
    void Update() override;
    bool AlignNow();
};
template <class V> void visit(UIAlignToWorldTarget& r, V& v) {
    v("keepAligned", r.keepAligned);
}

} // namespace VARN::Toolkit::UI

#pragma once
// A viewport whose `content` child is dragged, keeps moving with inertia after release and is
// held inside the viewport (clamped): content larger than the viewport cannot leave a gap at
// either end; content smaller than it stays at its top-left.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Handle<RectTransform> content; // a direct child of this object
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second

    glm::vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void LateUpdate() override; // inertia and clamping on unscaled time

    // Moves the content by `delta` canvas units (on the enabled axes), then clamps it.
    void MoveContent(glm::vec2 delta);

private:
    glm::vec2 ToLocal(glm::vec2 screenDelta) const;
    void Clamp();
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
};

} // namespace engine::ui

#pragma once
// A token view of the merge board: its picture, "X<mult>" label and a size that grows with the
// multiplier. It glides to its target, follows the pointer while dragged and asks to be
// collected when tapped.
//
// Positions are in the board's token space: the local units of the token container, with the
// container's centre at (0, 0). The token's object is a direct child of the container.
#include "engine/anim/Animator.h"
#include "engine/data/Record.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/merge/MergeableItemData.h"

#include <glm/glm.hpp>
#include <string>

namespace horde {

class UIMergeableItemSlot : public engine::Component,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IPointerClickHandler,
                            public engine::ui::IBeginDragHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IEndDragHandler {
public:
    engine::Handle<engine::ui::Image> thumb;
    engine::Handle<engine::ui::Text> qty;
    engine::Handle<engine::anim::Animator> anim;
    float destroyDelay = 0.5f;
    float scaleMin = 1.0f;
    float scaleMax = 1.6f;
    float scaleQtyMin = 1.0f;
    float scaleQtyMax = 27.0f;
    engine::Handle<engine::ui::Canvas> canvas; // its own drawing order, when set
    int sortingOrder = 0;
    float smoothMoveTime = 0.15f;

    MergeableItemData data;
    engine::Event<> onTryCollect;
    glm::vec2 targetPos{0.0f};
    glm::vec2 currentSpeed{0.0f};
    bool Dragging = false;

    void Setup(const MergeableItemData& itemData);
    // Picture, "X<mult>" and the scale for the multiplier.
    void Refresh();
    // A different token of the same kind and multiplier.
    bool CanMerge(const UIMergeableItemSlot& other) const;
    // Triples this token's multiplier and destroys `other`; false (nothing done) when they
    // cannot merge.
    bool MergeWith(UIMergeableItemSlot& other);
    void SetTargetPos(glm::vec2 pos) { targetPos = pos; }
    void OnStartCollect();
    void OnCollect();

    // Where it stands now, in token space.
    glm::vec2 position() const;
    void SetPosition(glm::vec2 pos);

    // "<id> <type> : x<mult>", for logs.
    std::string Describe() const;

    void Update() override;
    void FixedUpdate() override;
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnPointerClick(const engine::ui::PointerEventData& e) override;
    void OnBeginDrag(const engine::ui::PointerEventData& e) override;
    void OnDrag(const engine::ui::PointerEventData& e) override;
    void OnEndDrag(const engine::ui::PointerEventData& e) override;

private:
    engine::ui::RectTransform* rect() const { return GetComponent<engine::ui::RectTransform>(); }
    glm::vec2 ScreenToTokenSpace(glm::vec2 screen) const;
    bool dragged_ = false; // this press turned into a drag: its click is not a tap
};
template <class V> void visit(UIMergeableItemSlot& r, V& v) {
    v("destroyDelay", r.destroyDelay);
    v("scaleMin", r.scaleMin);
    v("scaleMax", r.scaleMax);
    v("scaleQtyMin", r.scaleQtyMin);
    v("scaleQtyMax", r.scaleQtyMax);
    v("sortingOrder", r.sortingOrder);
    v("smoothMoveTime", r.smoothMoveTime);
}

} // namespace horde

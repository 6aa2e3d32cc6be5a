#include "game/ui/merge/UIMergeableItemSlot.h"

#include "engine/anim/Motion.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sequence/Task.h"
#include "game/toolkit/fx/FXVibration.h"

#include <algorithm>

namespace horde {

void UIMergeableItemSlot::Setup(const MergeableItemData& itemData) {
    data = itemData;
}

void UIMergeableItemSlot::Refresh() {
    if (auto* t = thumb.Get()) {
        t->sprite = data.sprite;
    }
    if (auto* q = qty.Get()) {
        q->text = "X" + std::to_string(data.mult);
    }
    // Equal bounds leave t at 0, which avoids a division by zero. With the default fields, x9
    // gives t = 8 / 26, about 0.31, and a scale of about 1.18; x81 is clamped to 1.6.
    float t = 0.0f;
    if (scaleQtyMax != scaleQtyMin) {
        t = std::clamp((static_cast<float>(data.mult) - scaleQtyMin) / (scaleQtyMax - scaleQtyMin), 0.0f,
                       1.0f);
    }
    if (auto* r = rect()) {
        r->scale = glm::vec2(scaleMin + t * (scaleMax - scaleMin));
    }
}

bool UIMergeableItemSlot::CanMerge(const UIMergeableItemSlot& other) const {
    return &other != this && !other.destroyed() && !other.gameObject().destroyed() &&
           other.data.type == data.type && other.data.mult == data.mult;
}

bool UIMergeableItemSlot::MergeWith(UIMergeableItemSlot& other) {
    if (!CanMerge(other)) {
        return false;
    }
    engine::Log::Debug("Merging " + Describe() + " with " + other.Describe());
    data.mult *= 3;
    if (auto* a = anim.Get()) {
        a->SetTrigger("Merge");
    }
    engine::Log::Debug("Result : " + Describe() + " ");
    scene().Destroy(&other.gameObject());
    Refresh();
    VARN::Toolkit::FXVibrate(scene(), VARN::Toolkit::Vibration::VibrationType::SMALL);
    return true;
}

void UIMergeableItemSlot::OnStartCollect() {
    if (auto* a = anim.Get()) {
        a->SetTrigger("Collect");
    }
}

void UIMergeableItemSlot::OnCollect() {
    if (destroyDelay <= 0.0f) {
        scene().Destroy(&gameObject());
        return;
    }
    // Its own sequence: the token stays for its closing animation, then goes.
    auto self = gameObject().handle();
    // The handle and delay are passed as parameters because a coroutine copies those into its
    // frame, while captures would die with the temporary lambda. The handle is resolved after the
    // wait, since the object may be gone by then.
    StartSequence([](engine::Handle<engine::GameObject> go, float delay) -> engine::Task {
        co_await engine::WaitSeconds(delay);
        if (auto* g = go.Get()) {
            g->scene().Destroy(g);
        }
    }(self, destroyDelay));
}

glm::vec2 UIMergeableItemSlot::position() const {
    const auto* r = rect();
    return r ? r->anchoredPosition : glm::vec2(0.0f);
}

void UIMergeableItemSlot::SetPosition(glm::vec2 pos) {
    if (auto* r = rect()) {
        r->anchoredPosition = pos;
    }
}

std::string UIMergeableItemSlot::Describe() const {
    return gameObject().name() + "#" + std::to_string(handleIndex()) + " " + data.type + " : x" +
           std::to_string(data.mult);
}

void UIMergeableItemSlot::Update() {
    if (auto* c = canvas.Get()) {
        c->sortingOrder = sortingOrder;
    }
}

void UIMergeableItemSlot::FixedUpdate() {
    if (Dragging) {
        return;
    }
    const float dt = scene().clock().fixedDeltaTime();
    const glm::vec2 p = position();
    SetPosition({engine::anim::SmoothDamp(p.x, targetPos.x, currentSpeed.x, smoothMoveTime, dt),
                 engine::anim::SmoothDamp(p.y, targetPos.y, currentSpeed.y, smoothMoveTime, dt)});
}

glm::vec2 UIMergeableItemSlot::ScreenToTokenSpace(glm::vec2 screen) const {
    const auto* r = rect();
    const auto* parent = r ? r->parentRect() : nullptr;
    if (!parent) {
        return screen;
    }
    // Subtracting the centre makes the result independent of the parent's pivot: with the centre
    // at (200, 150), local (250, 150) becomes (50, 0).
    return parent->ScreenToLocal(screen) - parent->rect().center();
}

void UIMergeableItemSlot::OnPointerDown(const engine::ui::PointerEventData&) {
    dragged_ = false;
}

void UIMergeableItemSlot::OnPointerClick(const engine::ui::PointerEventData&) {
    if (!dragged_) {
        onTryCollect.Invoke();
    }
}

void UIMergeableItemSlot::OnBeginDrag(const engine::ui::PointerEventData& e) {
    dragged_ = true;
    Dragging = true;
    SetPosition(ScreenToTokenSpace(e.position));
}

void UIMergeableItemSlot::OnDrag(const engine::ui::PointerEventData& e) {
    if (Dragging) {
        SetPosition(ScreenToTokenSpace(e.position));
    }
}

void UIMergeableItemSlot::OnEndDrag(const engine::ui::PointerEventData& e) {
    if (Dragging) {
        SetPosition(ScreenToTokenSpace(e.position));
    }
    Dragging = false;
    // Without a new target the token would glide back to where it was headed before the drop;
    // clearing the speed discards velocity left from before the drag.
    targetPos = position();
    currentSpeed = glm::vec2(0.0f);
}

} // namespace horde

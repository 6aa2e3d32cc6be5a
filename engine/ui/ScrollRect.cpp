/*
 * Moves a content rectangle under its viewport by drag and by inertia. Drag events shift the
 * content at once and keep a running velocity_; after release, LateUpdate carries on with what is
 * left of it. Both paths go through MoveContent, which ends in Clamp, so a move that opens a gap
 * is corrected in the same call and loses its speed on that axis.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/Scene.h"

#include <cmath>

namespace engine::ui {

glm::vec2 ScrollRect::ToLocal(glm::vec2 screenDelta) const {
    auto* self = GetComponent<RectTransform>();
    if (!self) {
        return screenDelta;
    }
    // The first matrix column is one local x unit on screen, so its length is pixels per unit: at
    // 2, a 10 pixel drag becomes 5 units. A collapsed scale gives no movement.
    const float unit = glm::length(glm::vec2(self->localToScreen()[0]));
    return unit > 1e-6f ? screenDelta / unit : glm::vec2(0.0f);
}

void ScrollRect::OnPointerDown(const PointerEventData&) {
    velocity_ = {0.0f, 0.0f};
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = {0.0f, 0.0f};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    const glm::vec2 d = ToLocal(e.delta);
    MoveContent(d);
    const float dt = scene().clock().unscaledDeltaTime();
    if (dt > 0.0f) {
        // Smooth the release speed over recent drags.
        velocity_ = glm::mix(velocity_, d / dt, 0.5f);
    }
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia) {
        velocity_ = {0.0f, 0.0f};
    }
}

void ScrollRect::MoveContent(glm::vec2 delta) {
    RectTransform* c = content.Get();
    if (!c) {
        return;
    }
    if (!horizontal) {
        delta.x = 0.0f;
    }
    if (!vertical) {
        delta.y = 0.0f;
    }
    c->anchoredPosition += delta;
    Clamp();
}

void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    auto* view = GetComponent<RectTransform>();
    if (!c || !view) {
        return;
    }
    // rect() still holds the place from before the move, so the content must be resolved before
    // comparing.
    c->Resolve(view->rect(), view->localToScreen());
    const Rect v = view->rect();
    const Rect r = c->rect();
    glm::vec2 fix{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const bool topAligned = axis == 1; // short content rests at the top, or at the left
        if (r.size()[axis] <= v.size()[axis]) {
            fix[axis] = topAligned ? v.max[axis] - r.max[axis] : v.min[axis] - r.min[axis];
        } else if (r.min[axis] > v.min[axis]) {
            // Viewport 0..100 with content 10..310 gives a fix of -10.
            fix[axis] = v.min[axis] - r.min[axis];
        } else if (r.max[axis] < v.max[axis]) {
            fix[axis] = v.max[axis] - r.max[axis];
        }
        if (fix[axis] != 0.0f) {
            velocity_[axis] = 0.0f;
        }
    }
    if (!horizontal) {
        fix.x = 0.0f;
    }
    if (!vertical) {
        fix.y = 0.0f;
    }
    if (fix != glm::vec2(0.0f)) {
        c->anchoredPosition += fix;
        c->Resolve(v, view->localToScreen());
    }
}

void ScrollRect::LateUpdate() {
    if (dragging_ || velocity_ == glm::vec2(0.0f)) {
        return;
    }
    const float dt = scene().clock().unscaledDeltaTime();
    // Raising to dt makes the decay independent of frame rate.
    velocity_ *= std::pow(glm::clamp(decelerationRate, 0.0f, 1.0f), dt);
    // Decay alone only approaches zero, so slow speeds are cut off here.
    if (glm::length(velocity_) < 1.0f) {
        velocity_ = {0.0f, 0.0f};
        return;
    }
    MoveContent(velocity_ * dt);
}

} // namespace engine::ui

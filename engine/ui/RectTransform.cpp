/*
 * Resolves anchors, pivot, offset and size into a rectangle and a matrix to screen pixels, then
 * answers corner, bounds and hit queries from those two. Parents must be resolved before children,
 * since Resolve takes the parent's rectangle and matrix. Changing the public fields has no effect
 * on the queries until Resolve runs again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

glm::mat3 Translate2D(glm::vec2 t) {
    glm::mat3 m(1.0f);
    // glm matrices are column-major, so the third column holds the translation.
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

glm::mat3 Rotate2D(float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c, s, 0.0f);
    m[1] = glm::vec3(-s, c, 0.0f);
    return m;
}

glm::mat3 Scale2D(glm::vec2 s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

void RectTransform::SetAnchoredBox(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotAt;
}

void RectTransform::Resolve(const Rect& parent, const glm::mat3& parentToScreen) {
    const glm::vec2 ps = parent.size();
    const glm::vec2 boxMin = parent.min + ps * anchorMin;
    const glm::vec2 boxMax = parent.min + ps * anchorMax;
    // sizeDelta adds to the anchor box: a 200-wide parent with anchors 0 and 1 and delta -20 gives
    // 180. A larger negative delta stops at zero size.
    const glm::vec2 size = glm::max(boxMax - boxMin + sizeDelta, glm::vec2(0.0f));
    const glm::vec2 pivotPoint = glm::mix(boxMin, boxMax, pivot) + anchoredPosition;
    rect_.min = pivotPoint - size * pivot;
    rect_.max = rect_.min + size;
    glm::mat3 local = Translate2D(pivotPoint);
    if (rotation != 0.0f) {
        local = local * Rotate2D(rotation);
    }
    if (scale != glm::vec2(1.0f)) {
        local = local * Scale2D(scale);
    }
    // Read right to left: move the pivot to the origin, scale, rotate, move back, then apply the
    // parent. This keeps the pivot fixed, and rect_ stays unrotated and unscaled in the parent's
    // units.
    localToScreen_ = parentToScreen * local * Translate2D(-pivotPoint);
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    return {Apply(localToScreen_, rect_.min), Apply(localToScreen_, {rect_.max.x, rect_.min.y}),
            Apply(localToScreen_, rect_.max), Apply(localToScreen_, {rect_.min.x, rect_.max.y})};
}

Rect RectTransform::ScreenBounds() const {
    auto c = ScreenCorners();
    // Starting from a real corner rather than zero keeps the origin out of the bounds; a rotated
    // element gets its enclosing upright box.
    Rect r{c[0], c[0]};
    for (const auto& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    // A near-zero determinant means the matrix has no usable inverse, so callers get NaN instead
    // of a point.
    const float det = glm::determinant(localToScreen_);
    if (std::abs(det) < 1e-12f) {
        return glm::vec2(std::numeric_limits<float>::quiet_NaN());
    }
    return Apply(glm::inverse(localToScreen_), screen);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    // A zero scale collapses the element: nothing can be inside it (NaN fails every compare).
    return rect_.Contains(ScreenToLocal(screen));
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    // Looks only at the direct parent; a parent without a RectTransform gives null even if one
    // exists higher up.
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

} // namespace engine::ui

#pragma once
// Rectangle layout of a UI element, relative to its parent's rectangle.
//
//   auto* rt = go->AddComponent<engine::ui::RectTransform>();
//   rt->anchorMin = {0, 0}; rt->anchorMax = {1, 1};    // stretch over the parent
//   rt->sizeDelta = {-20, -20};                         // 10 units of margin on each side
//
// Units are canvas units (the canvas scaler maps them to pixels). Y points up; (0, 0) is the
// bottom-left corner of the parent. The element's rectangle is:
//   anchor box = parent rect spanned by anchorMin..anchorMax
//   size       = anchor box size + sizeDelta
//   pivot point= lerp(anchor box min, anchor box max, pivot) + anchoredPosition
//   rect       = [pivot point - size * pivot, pivot point + size * (1 - pivot)]
// rotation (degrees, counter-clockwise) and scale turn and scale the element and its children
// around the pivot point. The UI system resolves every rectangle once per frame (Resolve); the
// results are read through rect(), localToScreen() and the Screen* helpers.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <glm/glm.hpp>

namespace engine::ui {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    float rotation = 0.0f; // degrees
    glm::vec2 scale{1.0f};

    // Sets anchors, pivot and size so the element covers its parent exactly.
    void StretchToParent();
    // Sets a fixed-size element anchored at one point of its parent (anchorMin = anchorMax = a).
    void SetAnchoredBox(glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                        glm::vec2 pivotAt = {0.5f, 0.5f});

    // Computes this rectangle inside `parentRect` (parent-local units) and the matrix from this
    // element's local units to screen pixels, given the parent's matrix.
    void Resolve(const Rect& parentRect, const glm::mat3& parentToScreen);

    // Last resolved rectangle in parent-local units (before rotation and scale).
    const Rect& rect() const { return rect_; }
    // Maps a point of this element's space (same units as rect()) to screen pixels.
    const glm::mat3& localToScreen() const { return localToScreen_; }
    // Screen corners: bottom-left, bottom-right, top-right, top-left.
    std::array<glm::vec2, 4> ScreenCorners() const;
    // Axis-aligned screen bounds of the corners.
    Rect ScreenBounds() const;
    // True when the screen point lies inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // Screen point to this element's local units.
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;

    // The parent's RectTransform, or null at a canvas root.
    RectTransform* parentRect() const;

    // The UI system's record of the other UI components on this object, refreshed whenever the
    // object's component list changes (it spares a type lookup per component per frame).
    struct SiblingCache {
        uint64_t signature = 0;
        std::array<Handle<Component>, 7> parts{};
    };
    SiblingCache& siblingCache() const { return siblings_; }

private:
    mutable SiblingCache siblings_;
    Rect rect_{};
    glm::mat3 localToScreen_{1.0f};
};

// What `a` and `b` share; an empty rectangle (max == min on an axis) when they share nothing.
inline Rect Intersection(const Rect& a, const Rect& b) {
    Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    r.max = glm::max(r.max, r.min);
    return r;
}

// 2D affine helpers on glm::mat3 (column vectors).
glm::mat3 Translate2D(glm::vec2 t);
glm::mat3 Rotate2D(float degrees);
glm::mat3 Scale2D(glm::vec2 s);
inline glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}

} // namespace engine::ui

#pragma once
// Automatic placement of children: horizontal, vertical and grid groups, per-child overrides
// and content size fitting.
//
// The UI system runs layout each frame: first every element's preferred size is measured
// bottom-up (a LayoutElement's values, else a group's content, else a label's text, else the
// element's own size); then fitters resize their element to its preferred size; then, top-down,
// each group places its active children (those without LayoutElement::ignoreLayout) by setting
// their anchors to the group's bottom-left corner, their position and, when the group controls
// it, their size.
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

#include <span>
#include <vector>

namespace engine::ui {

struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f; // negative: not set
    float preferredHeight = -1.0f;
};

struct LayoutChild {
    RectTransform* rect = nullptr;
    glm::vec2 preferred{0.0f};
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Size of the children's content plus padding.
    virtual glm::vec2 Preferred(std::span<const LayoutChild> children) const = 0;
    // Places the children inside `rect` (this element's rectangle, its own local units).
    virtual void Arrange(const Rect& rect, std::span<const LayoutChild> children) const = 0;
};

// A row (horizontal) or a column (vertical, top to bottom).
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false; // set child widths (preferred, or expanded)
    bool childControlHeight = false;
    bool childForceExpandWidth = false; // share spare room among the children
    bool childForceExpandHeight = false;
    glm::vec2 Preferred(std::span<const LayoutChild> children) const override;
    void Arrange(const Rect& rect, std::span<const LayoutChild> children) const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of `cellSize` left to right, top to bottom.
class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2; // values below 1 read as 1
    glm::vec2 Preferred(std::span<const LayoutChild> children) const override;
    void Arrange(const Rect& rect, std::span<const LayoutChild> children) const override;
    // Columns used for `count` children in a rectangle `width` wide.
    int Columns(int count, float width) const;
};

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

// Puts `child` at `min` (parent-local units, `parent` is the parent's rectangle) with `size`.
void PlaceChild(RectTransform& child, const Rect& parent, glm::vec2 min, glm::vec2 size);

} // namespace engine::ui

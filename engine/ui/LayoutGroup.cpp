/*
 * Measures and places the children of row, column and grid groups. Preferred adds up content and
 * padding for the measuring pass; Arrange takes the resolved rectangle, removes padding, aligns
 * the content and hands each child to PlaceChild. Arrange changes only the children's anchors,
 * size and position, so their rectangles follow at the next Resolve.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void PlaceChild(RectTransform& child, const Rect& parent, glm::vec2 min, glm::vec2 size) {
    // With both anchors on one point, sizeDelta is the full size. Position refers to the pivot:
    // min 10, size 100 and pivot 0.5 in a parent starting at 0 give 60.
    child.anchorMin = child.anchorMax = {0.0f, 0.0f};
    child.sizeDelta = size;
    child.anchoredPosition = min - parent.min + size * child.pivot;
}

namespace {

// The size a child keeps when the group does not control it.
glm::vec2 OwnSize(const RectTransform& rt) {
    // On a stretched axis sizeDelta is only the difference from the anchor box, so the resolved
    // size is used instead.
    const glm::vec2 resolved = rt.rect().size();
    return {rt.anchorMin.x == rt.anchorMax.x ? rt.sizeDelta.x : resolved.x,
            rt.anchorMin.y == rt.anchorMax.y ? rt.sizeDelta.y : resolved.y};
}

// Offset of content `used` long inside `avail` for alignment index 0 (start), 1 (centre), 2 (end).
float Align(int where, float avail, float used) {
    // Spare is negative when content overflows; centred content then sticks out equally at both
    // ends.
    const float spare = avail - used;
    return where == 0 ? 0.0f : where == 1 ? spare * 0.5f : spare;
}

} // namespace

glm::vec2 LinearLayoutGroup::Preferred(std::span<const LayoutChild> children) const {
    const int main = vertical_ ? 1 : 0;
    const int cross = 1 - main;
    glm::vec2 size{0.0f};
    for (const auto& c : children) {
        size[main] += c.preferred[main];
        size[cross] = std::max(size[cross], c.preferred[cross]);
    }
    if (children.size() > 1) {
        size[main] += spacing * static_cast<float>(children.size() - 1);
    }
    size.x += padding.left + padding.right;
    size.y += padding.top + padding.bottom;
    return size;
}

void LinearLayoutGroup::Arrange(const Rect& rect, std::span<const LayoutChild> children) const {
    if (children.empty()) {
        return;
    }
    const int main = vertical_ ? 1 : 0;
    const int cross = 1 - main;
    const Rect area{{rect.min.x + padding.left, rect.min.y + padding.bottom},
                    {rect.max.x - padding.right, rect.max.y - padding.top}};
    // Padding larger than the rectangle would make this negative.
    const glm::vec2 avail = glm::max(area.size(), glm::vec2(0.0f));
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

    const float n = static_cast<float>(children.size());
    float used = spacing * (n - 1.0f);
    for (const auto& c : children) {
        used += controlMain ? c.preferred[main] : OwnSize(*c.rect)[main];
    }
    // Two children of 100 with spacing 20 in 300 use 220, so each gets 40 more: 140 + 20 + 140 =
    // 300. Children are not shrunk when they overflow.
    const float extra = (expandMain && controlMain && used < avail[main]) ? (avail[main] - used) / n : 0.0f;
    if (extra > 0.0f) {
        used = avail[main];
    }
    // The alignment is read as a 3x3 index, row by row: 5 gives column 2, row 1. In a horizontal
    // group the cross axis counts from the bottom, so upper row 0 turns into end 2.
    const int a = static_cast<int>(childAlignment);
    const int col = a % 3;
    const int row = a / 3; // 0 upper
    const int mainWhere = vertical_ ? row : col;
    // Vertical positions grow downwards from the top; columns run top to bottom.
    const int crossWhere = vertical_ ? col : 2 - row;

    float cursor = Align(mainWhere, avail[main], used);
    for (const auto& c : children) {
        glm::vec2 size = OwnSize(*c.rect);
        if (controlMain) {
            size[main] = c.preferred[main] + extra;
        }
        if (controlCross) {
            size[cross] = expandCross ? avail[cross] : c.preferred[cross];
        }
        glm::vec2 min;
        if (vertical_) {
            // The cursor runs down from the top while min is the bottom edge, hence the child's
            // height is subtracted too.
            min.y = area.max.y - cursor - size.y;
            min.x = area.min.x + Align(crossWhere, avail.x, size.x);
        } else {
            min.x = area.min.x + cursor;
            min.y = area.min.y + Align(crossWhere, avail.y, size.y);
        }
        // Takes the full rect, not the padded area: min already includes the padding and is made
        // relative to the rect's corner.
        PlaceChild(*c.rect, rect, min, size);
        cursor += size[main] + spacing;
    }
}

int GridLayoutGroup::Columns(int count, float width) const {
    const int k = std::max(1, constraintCount);
    if (count <= 0) {
        return 1;
    }
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        return k;
    case GridConstraint::FixedRowCount:
        // Rounds up so no child is left over: 7 children in 3 rows need 3 columns.
        return std::max(1, (count + k - 1) / k);
    case GridConstraint::Flexible:
    default: {
        const float avail = width - padding.left - padding.right;
        const float step = cellSize.x + spacing.x;
        // n cells have n - 1 gaps, so one extra gap makes the division exact: width 320, cell 100,
        // gap 10 gives 330 / 110 = 3. The small term keeps rounding error from losing a column
        // that just fits.
        int cols = step > 0.0f ? static_cast<int>(std::floor((avail + spacing.x + 1e-3f) / step)) : count;
        return std::clamp(cols, 1, count);
    }
    }
}

glm::vec2 GridLayoutGroup::Preferred(std::span<const LayoutChild> children) const {
    const int count = static_cast<int>(children.size());
    // No width is known while measuring, so a flexible grid asks for a single row. The fixed modes
    // ignore the width passed as 0.
    int cols = constraint == GridConstraint::Flexible ? std::max(1, count) : Columns(count, 0.0f);
    cols = std::min(cols, std::max(1, count));
    const int rows = count == 0 ? 0 : (count + cols - 1) / cols;
    glm::vec2 size{cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
                   rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
    if (count == 0) {
        size = {0.0f, 0.0f};
    }
    return size + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void GridLayoutGroup::Arrange(const Rect& rect, std::span<const LayoutChild> children) const {
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    const int cols = std::min(Columns(count, rect.size().x), count);
    const int rows = (count + cols - 1) / cols;
    const glm::vec2 used{cols * cellSize.x + (cols - 1) * spacing.x,
                         rows * cellSize.y + (rows - 1) * spacing.y};
    const Rect area{{rect.min.x + padding.left, rect.min.y + padding.bottom},
                    {rect.max.x - padding.right, rect.max.y - padding.top}};
    const int a = static_cast<int>(childAlignment);
    const float x0 = area.min.x + Align(a % 3, area.size().x, used.x);
    const float top = area.max.y - Align(a / 3, area.size().y, used.y);
    for (int i = 0; i < count; ++i) {
        const int c = i % cols;
        const int r = i / cols;
        // r + 1 because min is the cell's lower edge: top 200, height 50, gap 10 puts row 1 at 90.
        glm::vec2 min{x0 + c * (cellSize.x + spacing.x), top - (r + 1) * cellSize.y - r * spacing.y};
        PlaceChild(*children[i].rect, rect, min, cellSize);
    }
}

} // namespace engine::ui

/*
 * Converts between a rectangle's edge offsets and its stored position, size and pivot, then uses
 * both directions to fit four panels around the clear zone.
 */
#include "game/tuto/UIMaskTuto.h"

namespace horde {

void SetRectOffsets(engine::ui::RectTransform& rt, glm::vec2 offsetMin, glm::vec2 offsetMax) {
    // With pivot 0.5, x offsets 10 and -30 give size -40 and position 10 - 20 = -10.
    rt.sizeDelta = offsetMax - offsetMin;
    rt.anchoredPosition = offsetMin + rt.sizeDelta * rt.pivot;
}

glm::vec2 RectOffsetMin(const engine::ui::RectTransform& rt) {
    return rt.anchoredPosition - rt.sizeDelta * rt.pivot;
}

glm::vec2 RectOffsetMax(const engine::ui::RectTransform& rt) {
    return rt.anchoredPosition + rt.sizeDelta * (glm::vec2(1.0f) - rt.pivot);
}

void UIMaskTuto::SetZone(glm::vec2 center, glm::vec2 size) {
    const float x = center.x;
    const float y = center.y;
    const float w = size.x;
    const float h = size.y;
    if (auto* t = top.get()) {
        SetRectOffsets(*t, {0.0f, y + h / 2.0f}, {0.0f, 0.0f});
    }
    if (auto* b = bottom.get()) {
        SetRectOffsets(*b, {0.0f, 0.0f}, {0.0f, y - h / 2.0f});
    }
    // The side panels span the rectangle's height only, beside it.
    auto side = [y, h](engine::ui::RectTransform& rt, float leftOffset, float rightOffset) {
        // Height goes in first: the vertical offsets read back below must already match the zone
        // when the horizontal ones are replaced.
        rt.anchoredPosition.y = y;
        rt.sizeDelta.y = h;
        const glm::vec2 mn = RectOffsetMin(rt);
        const glm::vec2 mx = RectOffsetMax(rt);
        SetRectOffsets(rt, {leftOffset, mn.y}, {rightOffset, mx.y});
    };
    // For x 50 and w 300, the right panel starts at 200 and the left one ends at -100.
    if (auto* r = right.get()) {
        side(*r, x + w / 2.0f, 0.0f);
    }
    if (auto* l = left.get()) {
        side(*l, 0.0f, x - w / 2.0f);
    }
}

} // namespace horde

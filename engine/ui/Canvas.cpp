#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
}

float Canvas::ScaleFactorFor(glm::vec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return constantScale > 0.0f ? constantScale : 1.0f;
    }
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    if (scaleMode == CanvasScaleMode::Expand) {
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    }
    const float match = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(glm::mix(logW, logH, match));
}

bool GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* g = &object; g; g = g->parent()) {
        if (const auto* group = g->GetComponent<CanvasGroup>(); group && group->enabled()) {
            // Checked before ignoreParentGroups, so a group that cuts off its parents still
            // applies its own lock.
            if (!group->interactable) {
                return false;
            }
            if (group->ignoreParentGroups) {
                return true;
            }
        }
    }
    return true;
}

} // namespace engine::ui

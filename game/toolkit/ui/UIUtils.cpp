/*
 * Answers whether a touch belongs to the interface, and places interface elements at screen or
 * world points. The align functions chain: object to world position, through the main camera to a
 * screen point, then into the parent rectangle's space. A false result on that path means
 * anchoredPosition was not written.
 */
#include "game/toolkit/ui/UIUtils.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace VARN::Toolkit::UI::UIUtils {

bool IsInputBlocked(engine::Scene& scene, glm::vec2 inputPos) {
    auto* ui = scene.GetSystem<engine::ui::UiSystem>();
    engine::ui::Graphic* hit = ui ? ui->Raycast(inputPos) : nullptr;
    // The hit is often a child, such as a label inside a button, so the ancestors are searched as
    // well.
    for (const engine::GameObject* go = hit ? &hit->gameObject() : nullptr; go; go = go->parent()) {
        if (go->GetComponent<engine::ui::Button>() || go->GetComponent<UIInputBlocker>()) {
            return true;
        }
    }
    return false;
}

bool MoveToScreenPoint(engine::ui::RectTransform& rect, glm::vec2 screen) {
    const engine::ui::RectTransform* parent = rect.parentRect();
    if (!parent) {
        return false;
    }
    if (parent->rect().size() == glm::vec2(0.0f)) {
        // Not laid out yet (an element made this frame): its parent's place is needed now.
        if (auto* ui = rect.scene().GetSystem<engine::ui::UiSystem>()) {
            ui->Layout();
        }
    }
    const engine::ui::Rect& pr = parent->rect();
    // anchoredPosition is an offset from the pivot's point inside the anchor box. On one axis, a
    // parent from 0 to 200 with anchors 0.25 and 0.75 gives a box from 50 to 150; pivot 0.5 lies
    // at 100, so a local point of 130 yields 30.
    const glm::vec2 boxMin = pr.min + pr.size() * rect.anchorMin;
    const glm::vec2 boxMax = pr.min + pr.size() * rect.anchorMax;
    rect.anchoredPosition = parent->ScreenToLocal(screen) - glm::mix(boxMin, boxMax, rect.pivot);
    return true;
}

bool AlignToWorldPosition(engine::Scene& scene, const glm::vec3& targetWorldPosition,
                          engine::ui::RectTransform& uiObjectToAlign) {
    const auto* world = scene.GetSystem<engine::render::RenderWorld>();
    const engine::render::Camera* cam = world ? world->mainCamera() : nullptr;
    if (!cam) {
        return false;
    }
    const glm::vec3 s = cam->WorldToScreenPoint(targetWorldPosition);
    // Written as a negated test so that a NaN depth is refused too.
    if (!(s.z > 0.0f)) {
        return false;
    }
    return MoveToScreenPoint(uiObjectToAlign, glm::vec2(s));
}

bool AlignToWorldObject(const engine::GameObject& worldObject, engine::ui::RectTransform& uiObjectToAlign) {
    return AlignToWorldPosition(worldObject.scene(), worldObject.transform().position(), uiObjectToAlign);
}

} // namespace VARN::Toolkit::UI::UIUtils

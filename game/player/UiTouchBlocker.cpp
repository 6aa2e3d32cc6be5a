#include "game/player/UiTouchBlocker.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace horde {

bool IsTouchBlockedByUi(const engine::Scene& scene, int fingerId, glm::vec2 screenPosition) {
    if (const UiTouchBlocker* blocker = scene.GetSystem<UiTouchBlocker>()) {
        return blocker->BlocksTouch(fingerId, screenPosition);
    }
    // The canvas: a touch it captured, or one over an element that takes touches.
    if (engine::ui::UiSystem* ui = scene.GetSystem<engine::ui::UiSystem>()) {
        return ui->IsPointerCaptured(fingerId) || ui->Raycast(screenPosition) != nullptr;
    }
    return false;
}

} // namespace horde

#include "game/player/UiTouchBlocker.h"

#include "engine/scene/Scene.h"

namespace horde {

bool IsTouchBlockedByUi(const engine::Scene& scene, int fingerId, glm::vec2 screenPosition) {
    const UiTouchBlocker* blocker = scene.GetSystem<UiTouchBlocker>();
    return blocker != nullptr && blocker->BlocksTouch(fingerId, screenPosition);
}

} // namespace horde

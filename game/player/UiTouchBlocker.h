#pragma once
// The game's question to the interface: does the UI take this touch? A button or an
// input-blocker element under a touch takes it, and the game's joystick, look area and touch
// router then leave it alone. A scene may register its own blocker as a scene system; without
// one the scene's canvas answers (a touch it captured or one over an element that takes
// touches), and without a canvas nothing is blocked.
//
//   scene.AddSystem<MyUiBlocker>(...);
//   if (horde::IsTouchBlockedByUi(scene, touch.fingerId, touch.position)) return;
#include "engine/scene/SceneSystem.h"

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace horde {

class UiTouchBlocker : public engine::SceneSystem {
public:
    // True when the UI owns the touch `fingerId` at `screenPosition` (pixels, y up).
    virtual bool BlocksTouch(int fingerId, glm::vec2 screenPosition) const = 0;
};

// False when the scene has neither a blocker nor a canvas.
bool IsTouchBlockedByUi(const engine::Scene& scene, int fingerId, glm::vec2 screenPosition);

} // namespace horde

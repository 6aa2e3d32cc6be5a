#pragma once
// A ground arrow on the player pointing at a forced target (set by the tutorial). The arrow is
// shown exactly while there is a target and faces it horizontally.
//
//   PlayerDirArrow* dir = PlayerDirArrow::Build(scene, playerObject);   // the arrow and its mesh
//   dir->ForceTarget(&pad);   // shown from the next update, turned towards the pad
//   dir->ForceTarget(nullptr);
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Scene;
}

namespace horde {

class CoreController;

class PlayerDirArrow : public engine::Component {
public:
    engine::Handle<engine::GameObject> dirArrow;
    engine::Handle<engine::GameObject> forceTarget;

    void ForceTarget(engine::GameObject* target) {
        forceTarget = target ? target->handle() : engine::Handle<engine::GameObject>{};
    }
    void Setup(CoreController* core);
    // Adds the component to `player` with its arrow: a yellow marker below the eyes, a few metres
    // ahead along the way to the target, where the first-person camera sees it above the HUD.
    static PlayerDirArrow* Build(engine::Scene& scene, engine::GameObject& player);
    void Update() override { Refresh(); }

private:
    void Refresh();
    engine::Handle<CoreController> core_;
};

} // namespace horde

#pragma once
// A ground arrow on the player pointing at a forced target (set by the tutorial). The arrow is
// shown exactly while there is a target and faces it horizontally.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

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
    void Update() override { Refresh(); }

private:
    void Refresh();
    engine::Handle<CoreController> core_;
};

} // namespace horde

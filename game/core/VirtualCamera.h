#pragma once
// A virtual camera that tracks a node (the first-person camera tracks the player's head).
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace horde {

class VirtualCamera : public engine::Component {
public:
    void SetTrackingTarget(engine::GameObject* target) {
        target_ = target ? target->handle() : engine::Handle<engine::GameObject>{};
    }
    engine::GameObject* trackingTarget() const { return target_.Get(); }

    void LateUpdate() override {
        if (engine::GameObject* t = target_.Get()) {
            transform().SetPositionAndRotation(t->transform().position(), t->transform().rotation());
        }
    }

private:
    engine::Handle<engine::GameObject> target_;
};

} // namespace horde

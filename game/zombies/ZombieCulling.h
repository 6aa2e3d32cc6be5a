#pragma once
// Reports whether the camera sees a zombie and whether it is far: one bounding sphere of 3 m
// around the zombie in an engine culling group, with one distance band at `farDist`.
//
//   culling->Setup(camera);        // state HIDDEN, onStateChange raised
//   culling->onStateChange.Subscribe(...);   // raised on every change, from Update
//
// With no camera at all (a headless run) nothing can be culled: the zombie counts as visible
// and near, so it keeps its full behaviour.
#include "engine/anim/CullingGroup.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "game/zombies/ZombieDisplayMode.h"

namespace engine::render {
class Camera;
}

namespace horde {

class ZombieCulling : public engine::Component {
public:
    float farDist = 30.0f;
    engine::Event<> onStateChange;

    CullingState State() const { return state_; }
    void Setup(const engine::render::Camera* camera);
    // The state the culling group gives now (no notification).
    CullingState Evaluate();

    void Update() override;

private:
    engine::anim::CullingGroup group_;
    engine::Handle<engine::render::Camera> camera_;
    bool hasCamera_ = false;
    CullingState state_ = CullingState::HIDDEN;
};

} // namespace horde

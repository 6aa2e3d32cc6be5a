#pragma once
// A scene-wide service stepped by the scene (physics, animation, rendering sync...).
// Systems run in the order they were added.
namespace engine {

class GameObject;
class Component;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Once per fixed step, after the components' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    // Once per frame after Update and the sequences, before the fixed steps.
    virtual void PostUpdate() {}
    // Once per frame after LateUpdate, before deferred destruction.
    virtual void PostLateUpdate() {}
    // A component is about to be destroyed (after its OnDestroy).
    virtual void OnComponentDestroyed(Component& /*c*/) {}
};

} // namespace engine

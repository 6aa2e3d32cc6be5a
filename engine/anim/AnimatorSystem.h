#pragma once
// Steps every active, enabled animator once per frame on the scene's scaled delta, after the
// components' Update and before the fixed steps and LateUpdate. Added to the scene on first
// use by the animators themselves.
#include "engine/scene/SceneSystem.h"

#include <cstddef>
#include <vector>

namespace engine {
class Scene;
}

namespace engine::anim {

class Animator;

class AnimatorSystem : public SceneSystem {
public:
    explicit AnimatorSystem(Scene& scene) : scene_(scene) {}
    static AnimatorSystem& Of(Scene& scene);

    void PostUpdate() override;
    // Steps every registered animator by `dt` (PostUpdate passes the scene's delta).
    void Step(float dt);

    void Add(Animator& a);
    void Remove(Animator& a);
    size_t count() const { return animators_.size(); }

private:
    Scene& scene_;
    std::vector<Animator*> animators_;
    std::vector<Animator*> stepping_; // copy walked during a step; events may enable or disable animators
};

} // namespace engine::anim

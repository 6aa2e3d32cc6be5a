/*
 * Keeps a flat list of animator pointers in which every entry also knows its own slot through
 * registryIndex_; SIZE_MAX there means unregistered. Add and Remove keep the two in agreement, and
 * Step relies on that value.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"

namespace engine::anim {

AnimatorSystem& AnimatorSystem::Of(Scene& scene) {
    if (auto* s = scene.GetSystem<AnimatorSystem>()) {
        return *s;
    }
    return *scene.AddSystem<AnimatorSystem>(scene);
}

void AnimatorSystem::PostUpdate() {
    Step(scene_.clock().deltaTime());
}

void AnimatorSystem::Step(float dt) {
    stepping_.assign(animators_.begin(), animators_.end());
    for (Animator* a : stepping_) {
        // An animator removed earlier in this pass is still in the copy; its SIZE_MAX index makes
        // the loop skip it.
        if (a->registryIndex_ != SIZE_MAX && a->isActiveAndEnabled()) {
            a->Step(dt);
        }
    }
}

void AnimatorSystem::Add(Animator& a) {
    if (a.registryIndex_ != SIZE_MAX) {
        return;
    }
    a.registryIndex_ = animators_.size();
    animators_.push_back(&a);
}

void AnimatorSystem::Remove(Animator& a) {
    size_t i = a.registryIndex_;
    if (i >= animators_.size() || animators_[i] != &a) {
        return;
    }
    // The last entry fills the gap, so removal is constant time but changes stepping order. When a
    // is itself last, the next line rewrites its index, so SIZE_MAX has to be stored last.
    animators_[i] = animators_.back();
    animators_[i]->registryIndex_ = i;
    animators_.pop_back();
    a.registryIndex_ = SIZE_MAX;
}

} // namespace engine::anim

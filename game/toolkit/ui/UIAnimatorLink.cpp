/*
 * Guards widget trigger calls and forwards them to the engine's animator. The free functions check
 * the link first; AnimatorTriggers is the concrete link, which finds its animator in Awake and
 * passes each call on while that animator exists.
 */
#include "game/toolkit/ui/UIAnimatorLink.h"

#include "engine/scene/GameObject.h"

namespace VARN::Toolkit::UI {

namespace {
bool Usable(UIAnimatorLink* a, std::string_view name) {
    // The null test must stay first, as the other two dereference the link.
    return a && a->gameObject().activeInHierarchy() && a->HasParameter(name);
}
} // namespace

void SetTriggerIfPresent(UIAnimatorLink* animator, std::string_view name) {
    if (Usable(animator, name)) {
        animator->SetTrigger(name);
    }
}

void ResetTriggerIfPresent(UIAnimatorLink* animator, std::string_view name) {
    if (Usable(animator, name)) {
        animator->ResetTrigger(name);
    }
}

} // namespace VARN::Toolkit::UI

#include "engine/anim/Animator.h"

namespace VARN::Toolkit::UI {

void AnimatorTriggers::Awake() {
    if (auto* a = GetComponent<engine::anim::Animator>()) {
        animator_ = a->handle<engine::Component>();
    }
}

// The handle holds the base component type, so the cast recovers the animator. A null handle stays
// null through the cast, which is why each caller tests the result.
engine::anim::Animator* AnimatorTriggers::Target() const {
    return dynamic_cast<engine::anim::Animator*>(animator_.Get());
}

bool AnimatorTriggers::HasParameter(std::string_view name) const {
    auto* a = Target();
    return a && a->HasParameter(name);
}

void AnimatorTriggers::SetTrigger(std::string_view name) {
    if (auto* a = Target()) {
        a->SetTrigger(name);
    }
}

void AnimatorTriggers::ResetTrigger(std::string_view name) {
    if (auto* a = Target()) {
        a->ResetTrigger(name);
    }
}

} // namespace VARN::Toolkit::UI

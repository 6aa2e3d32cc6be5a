#include "game/toolkit/ui/UIAnimatorLink.h"

#include "engine/scene/GameObject.h"

namespace VARN::Toolkit::UI {

namespace {
bool Usable(UIAnimatorLink* a, std::string_view name) {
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

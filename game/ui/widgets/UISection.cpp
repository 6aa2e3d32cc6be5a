/*
 * Applies a section mark's level number and its current and complete flags to the label and
 * animator, skipping whichever of those references is unset.
 */
#include "game/ui/widgets/UISection.h"

#include "engine/scene/GameObject.h"

namespace horde {

void UISection::SetLevel(long long level) {
    if (engine::GameObject* c = levelCont.get()) {
        c->SetActive(true);
    }
    if (auto* t = levelTxt.get()) {
        t->text = std::to_string(level);
    }
}

void UISection::Refresh(bool current, bool complete) {
    // Kept even without an animator, so the getters still report the state.
    current_ = current;
    complete_ = complete;
    if (auto* a = anim.get()) {
        a->SetBool("Current", current);
        a->SetBool("Complete", complete);
    }
}

} // namespace horde

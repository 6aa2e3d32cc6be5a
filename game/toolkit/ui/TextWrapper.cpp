/*
 * Collects the labels under an object once, then copies each new text into those that still exist.
 */
#include "game/toolkit/ui/TextWrapper.h"

#include "engine/scene/GameObject.h"

namespace VARN::Toolkit::UI {

void TextWrapper::AutoFind() {
    if (!autoFind || autoFindDone) {
        return;
    }
    // Set before the search and never cleared here, so labels added to the hierarchy later are not
    // picked up.
    autoFindDone = true;
    std::vector<engine::ui::Text*> found;
    gameObject().GetComponentsInChildren(found, true);
    for (engine::ui::Text* t : found) {
        (t->richText ? tmTexts : uiTexts).push_back(t->handle<engine::ui::Text>());
    }
}

void TextWrapper::SetText(std::string value) {
    AutoFind();
    text_ = std::move(value);
    for (auto* list : {&uiTexts, &tmTexts}) {
        for (const auto& h : *list) {
            if (engine::ui::Text* t = h.Get()) {
                t->text = text_;
            }
        }
    }
}

} // namespace VARN::Toolkit::UI

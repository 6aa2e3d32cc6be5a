#include "game/ui/hud/UILocalizedText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace horde {

void UILocalizedText::Awake() {
    label_.owner = handle<engine::Component>();
    text = &label_;
}

void UILocalizedText::Label::SetText(std::string_view content) {
    engine::Component* c = owner.Get();
    if (auto* t = c != nullptr ? c->GetComponent<engine::ui::Text>() : nullptr) {
        t->text = std::string(content);
    }
}

} // namespace horde

/*
 * Forwards text to the Text component on the same object, looked up on every write.
 */
#include "game/ui/widgets/UITextLabel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace horde {

void UITextLabel::SetText(std::string_view text) {
    if (auto* label = GetComponent<engine::ui::Text>()) {
        label->text = std::string(text);
    }
}

} // namespace horde

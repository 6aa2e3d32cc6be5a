/*
 * Holds the edited text and focus; edits that change the text pass through Changed, which updates
 * the label before raising the event, so listeners see both in step.
 */
#include "engine/ui/InputField.h"

namespace engine::ui {

void InputField::SetText(std::string text) {
    if (text.size() > characterLimit) {
        text.resize(characterLimit);
    }
    // Typing at the limit ends here and raises no event.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    Changed();
}

void InputField::Type(std::string_view typed) {
    SetText(text_ + std::string(typed));
}

void InputField::Backspace() {
    if (text_.empty()) {
        return;
    }
    // Drop a whole UTF-8 sequence.
    size_t i = text_.size() - 1;
    // Continuation bytes look like 10xxxxxx; for C3 A9 the loop steps back to C3 and both go.
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) {
        --i;
    }
    text_.resize(i);
    Changed();
}

void InputField::Changed() {
    if (Text* t = textComponent.Get()) {
        t->text = text_;
    }
    onValueChanged.Invoke(text_);
}

void InputField::EndEdit() {
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    focused_ = true;
}

} // namespace engine::ui

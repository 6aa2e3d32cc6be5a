#pragma once
// A one-line text entry. The front-end feeds typed text while it has focus (a tap on it takes
// focus, Enter or a tap elsewhere ends the edit); code may set the text directly.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace engine::ui {

class InputField : public Component, public IPointerClickHandler {
public:
    Handle<Text> textComponent; // shows the text (optional)
    size_t characterLimit = 64;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Appends typed UTF-8 text (cut at the character limit, counted in bytes).
    void Type(std::string_view typed);
    void Backspace();
    // Ends the edit: drops focus and raises onEndEdit.
    void EndEdit();
    bool focused() const { return focused_; }
    void OnPointerClick(const PointerEventData& e) override;

private:
    void Changed();
    std::string text_;
    bool focused_ = false;
};

} // namespace engine::ui

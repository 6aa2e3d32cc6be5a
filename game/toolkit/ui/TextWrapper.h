#pragma once
// One text written to every label below it (a title drawn twice for a shadow, a counter shown in
// several places).
//
//   wrapper->SetText("WAVE 3");   // every collected label now reads "WAVE 3"
//
// With `autoFind` (the default) the labels of its hierarchy, inactive ones included, are
// collected once, at creation or before the first write; otherwise only the labels the author
// listed are written. Plain labels go in `uiTexts`, rich-text ones in `tmTexts`.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace VARN::Toolkit::UI {

class TextWrapper : public engine::Component {
public:
    bool autoFind = true;
    std::vector<engine::Handle<engine::ui::Text>> uiTexts;
    std::vector<engine::Handle<engine::ui::Text>> tmTexts;
    bool autoFindDone = false;

    const std::string& text() const { return text_; }
    void SetText(std::string value);

    void Start() override { AutoFind(); }

private:
    void AutoFind();
    std::string text_;
};

} // namespace VARN::Toolkit::UI

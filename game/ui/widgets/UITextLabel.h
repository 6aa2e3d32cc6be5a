#pragma once
// Lets the localization write into the canvas label of its object:
//
//   { "type": "Text" }, { "type": "UITextLabel" }, { "type": "LocalizedText", "fields": { "key": "play" } }
//
// Put it before the LocalizedText, which looks for it when it wakes. Without a Text on the
// object the writes go nowhere.
#include "engine/scene/Component.h"
#include "game/toolkit/localization/LocalizedText.h"

namespace horde {

class UITextLabel : public engine::Component, public VARN::Toolkit::Localization::ITextLabel {
public:
    void SetText(std::string_view text) override;
};

template <class V> void visit(UITextLabel&, V&) {}

} // namespace horde

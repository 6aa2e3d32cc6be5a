#pragma once
// A canvas label kept translated: the localization's LocalizedText writing into the Text on the
// same object.
//
//   { "type": "Text", "fields": { "overflow": "Ellipsis" } },
//   { "type": "UILocalizedText", "fields": { "key": "quit" } }
//
// A missing key shows "#key#", no locale "#####" (the localization's markers).
#include "engine/scene/Component.h"
#include "game/toolkit/localization/LocalizedText.h"

namespace horde {

class UILocalizedText : public VARN::Toolkit::Localization::LocalizedText {
public:
    void Awake() override;

private:
    class Label : public VARN::Toolkit::Localization::ITextLabel {
    public:
        engine::Handle<engine::Component> owner;
        void SetText(std::string_view text) override;
    };
    Label label_;
};

template <class V> void visit(UILocalizedText& r, V& v) {
    v("key", r.key);
}

} // namespace horde

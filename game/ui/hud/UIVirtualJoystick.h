#pragma once
// The floating joystick's widget: a base and a knob. Its behaviour (where it appears, what the
// knob writes) belongs to the in-game screen.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace horde {

class UIVirtualJoystick : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::RectTransform> knob;
    engine::data::ComponentRef<engine::ui::Image> imgBase;
    engine::data::ComponentRef<engine::ui::Image> imgKnob;

    void Awake() override;
    // Its own rectangle (null only if removed).
    engine::ui::RectTransform* rectTransform() const { return rect_.Get(); }

private:
    engine::Handle<engine::ui::RectTransform> rect_;
};

template <class V> void visit(UIVirtualJoystick& r, V& v) {
    v("knob", r.knob);
    v("imgBase", r.imgBase);
    v("imgKnob", r.imgKnob);
}

} // namespace horde

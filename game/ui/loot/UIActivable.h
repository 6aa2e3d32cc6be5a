#pragma once
// The button of one equipped activable: its icon and a cooldown picture whose fill shows the
// part of the cooldown still to run (1 right after a use, 0 when ready). A tap raises onClicked.
//
//   button->Setup(runtime);       // icon of the item, fill 0
//   button->UpdateCooldown(0.4f);
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace horde {

class ItemRuntime;

class UIActivable : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::Image> imgIcon;
    engine::data::ComponentRef<engine::ui::Image> imgCooldown;
    engine::data::ComponentRef<engine::ui::Button> button; // this object's button when unset
    engine::Handle<ItemRuntime> itemRuntime;
    engine::Event<UIActivable&> onClicked;

    void Awake() override;
    void Setup(ItemRuntime* runtime);
    // Fill of the cooldown picture, clamped to [0, 1].
    void UpdateCooldown(float remaining);
    float cooldownShown() const;
    void Click() { onClicked.Invoke(*this); }

private:
    engine::Subscription click_;
};

template <class V> void visit(UIActivable& r, V& v) {
    v("imgIcon", r.imgIcon);
    v("imgCooldown", r.imgCooldown);
    v("button", r.button);
}

} // namespace horde

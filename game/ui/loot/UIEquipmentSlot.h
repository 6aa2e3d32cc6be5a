#pragma once
// One equipment slot of the HUD: empty picture until an item is set, the item's icon after,
// a highlight while its card is shown. A tap on the slot's button raises onClicked.
//
//   slot->Setup(def);        // empty picture hidden, icon shown
//   slot->Highlight(true);
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/items/ItemDef.h"

namespace horde {

class UIEquipmentSlot : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::Image> imgEmpty;
    engine::data::ComponentRef<engine::ui::Image> imgIcon;
    engine::data::ComponentRef<engine::ui::Image> imgHighlight;
    engine::data::ComponentRef<engine::ui::Button> button; // this object's button when unset
    ItemDef itemDef;
    engine::Event<UIEquipmentSlot&> onClicked;

    void Awake() override;
    void Setup(const ItemDef& def);
    void Highlight(bool on);
    bool HasItem() const { return itemDef.Data() != nullptr; }
    bool highlighted() const { return highlighted_; }
    void Click() { onClicked.Invoke(*this); }

private:
    engine::Subscription click_;
    bool highlighted_ = false;
};

template <class V> void visit(UIEquipmentSlot& r, V& v) {
    v("imgEmpty", r.imgEmpty);
    v("imgIcon", r.imgIcon);
    v("imgHighlight", r.imgHighlight);
    v("button", r.button);
}

} // namespace horde

#pragma once
// One offer of the wave-loot screen: the card of a chest's pickup and its take button.
//
//   offer->Setup(pickup, equipment);   // card compared with the equipment, "Show"
//   offer->Collect();                  // takes the pickup into the equipment, "Collect", OnCollect
//   offer->Disable();                  // another offer was taken: "Disable", no taking any more
//
// An offer gives its item once: a second tap, a tap after Disable, or a pickup already gone
// does nothing (the last with a warning). A pickup taken another way (aimed at and taken with
// the HUD's take button) collects its offer too: "Collect" and OnCollect, as with a tap.
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"
#include "game/toolkit/ui/UIAnimatorLink.h"
#include "game/ui/loot/UILootPreview.h"

namespace horde {

class EquipmentManager;
class LootObject;

class UIWaveLoot : public engine::Component {
public:
    engine::data::ComponentRef<UILootPreview> lootPreview;
    engine::data::ComponentRef<engine::ui::Button> collectButton;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIAnimatorLink> anim;
    engine::Event<UIWaveLoot&> OnCollect;

    void Awake() override;
    void Setup(LootObject* loot, EquipmentManager* equipment);
    void Collect();
    void Disable();

    bool Collected() const { return collected_; }
    bool Disabled() const { return disabled_; }
    LootObject* Loot() const;

private:
    void MarkCollected();
    engine::Handle<LootObject> loot_;
    engine::Handle<EquipmentManager> equipment_;
    engine::Subscription click_;
    engine::Subscription looted_;
    bool collected_ = false;
    bool disabled_ = false;
};

template <class V> void visit(UIWaveLoot& r, V& v) {
    v("lootPreview", r.lootPreview);
    v("collectButton", r.collectButton);
    v("anim", r.anim);
}

} // namespace horde

#pragma once
// The player's equipment on the HUD: one slot per perk, weapon and activable slot (in that
// order, as many as the equipment's limits), one button per activable slot with its cooldown,
// and a card previewing the selected slot's item.
//
//   display->SetPlayer(player);    // follows the player's loot detector and equipment
//   display->Setup(equipment);     // builds the slots (SetPlayer does it for the player's own)
//   display->RefreshEquipementDisplay();   // after every addition (it follows onEquipmentChanged)
//
// Tapping a slot with an item highlights it and shows its card; tapping it again hides it.
// Tapping an activable's button uses the item for the player. Aiming at a pickup shows the held
// item of the pickup's kind (also when the crosshair slides straight from another pickup);
// looking away hides it. The templates are built through `library`
// (the interface's); without one no slot is made.
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "game/ui/loot/UIActivable.h"
#include "game/ui/loot/UIEquipmentSlot.h"
#include "game/ui/loot/UILootPreview.h"

#include <vector>

namespace engine::data {
class TemplateLibrary;
}

namespace horde {

class EquipmentManager;
class IItemEffectTarget;
class LootObject;
class Player;

class UIEquipmentDisplay : public engine::Component {
public:
    engine::data::ComponentRef<UILootPreview> uiItemPreview;
    engine::data::ObjectRef containerSlots;
    engine::data::ObjectRef containerActivables;
    engine::data::TemplateRef perkSlotTemplate;
    engine::data::TemplateRef weaponSlotTemplate;
    engine::data::TemplateRef activableSlotTemplate;
    engine::data::TemplateRef activableButtonTemplate;
    const engine::data::TemplateLibrary* library = nullptr;

    std::vector<engine::Handle<UIEquipmentSlot>> perksSlots;
    std::vector<engine::Handle<UIEquipmentSlot>> weaponsSlots;
    std::vector<engine::Handle<UIEquipmentSlot>> activablesSlots;
    std::vector<engine::Handle<UIActivable>> activablesBtns;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Listens to the player's loot detector and sets up with its equipment; null forgets it.
    void SetPlayer(Player* player);
    void Setup(EquipmentManager* equipment);
    void RefreshEquipementDisplay();
    void ShowWeaponItemPreview();
    void ShowItemPreview(bool show);
    bool IsPreviewVisible() const;
    UIEquipmentSlot* GetCurrentHighlightedSlot() const { return currentHighlightedSlot_.Get(); }
    EquipmentManager* equipmentManager() const;

    // Taps (the slot and button views raise them; also callable directly).
    void OnSlotClicked(UIEquipmentSlot& slot);
    void OnActivableClicked(UIActivable& button);
    // The crosshair found or left a pickup.
    void OnLootDetected(const LootObject* loot);
    void OnLootLost();

private:
    void ShowSlotPreview(UIEquipmentSlot* slot);
    void Unhighlight();
    UIEquipmentSlot* MakeSlot(const engine::data::TemplateRef& tpl, engine::GameObject* parent);

    engine::Handle<EquipmentManager> equipment_;
    engine::Handle<Player> player_;
    engine::Handle<UIEquipmentSlot> currentHighlightedSlot_;
    engine::SubscriptionBag playerSubs_;
    engine::SubscriptionBag viewSubs_;
    engine::Subscription equipmentSub_;
};

template <class V> void visit(UIEquipmentDisplay& r, V& v) {
    v("uiItemPreview", r.uiItemPreview);
    v("containerSlots", r.containerSlots);
    v("containerActivables", r.containerActivables);
    v("perkSlotTemplate", r.perkSlotTemplate);
    v("weaponSlotTemplate", r.weaponSlotTemplate);
    v("activableSlotTemplate", r.activableSlotTemplate);
    v("activableButtonTemplate", r.activableButtonTemplate);
}

} // namespace horde

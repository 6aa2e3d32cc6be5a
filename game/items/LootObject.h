#pragma once
// A pickup: the object in the world that shows an item and turns into a live item when taken.
//
//   pickup->Setup();                 // takes the ItemRuntime, adds the rarity effect, hides the card
//   pickup->Appear();                // animator trigger "Appear"
//   ItemRuntime* rt = pickup->Loot(); // the live item (destroys the pickup); hand it to the equipment
//
// Loot() on a pickup without a runtime logs an error and returns null; a pickup gives its item
// once (a second Loot() before it is gone returns null with a warning).
//
// The crosshair's loot detector finds pickups through DetectableLoot (a pickup needs a collider
// its ray can hit): aiming shows the card, its take button calls LootInto, whose onLooted tells
// the loot screen's offer that its pickup was taken that way.
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "game/items/ItemDef.h"
#include "game/player/LootDetector.h"

#include <string>

namespace engine::anim {
class Animator;
}

namespace horde {

class EquipmentManager;
class ItemRuntime;

class LootObject : public DetectableLoot {
public:
    engine::data::ObjectRef containerRarityFx; // parent of the rarity effect; the pickup when unset
    engine::data::ObjectRef socketItem;        // where the live item appears; the pickup when unset
    std::string itemTemplate;                  // the live item's object; none gives an empty object

    // The preview card listens here (shown, compared with this equipment).
    engine::Event<bool, EquipmentManager*> onShowPreview;
    // LootInto put the item into an equipment (the pickup goes at the end of the frame).
    engine::Event<> onLooted;

    void Awake() override;
    void Setup();
    void ShowPreview(bool show, PlayerEquipment* equipment) override;
    // Loot() into `equipment` (the item model's equipment; any other does nothing, with a warning).
    void LootInto(PlayerEquipment& equipment) override;
    bool PreviewShown() const { return previewShown_; }
    void Appear();
    ItemRuntime* Loot();
    ItemRuntime* GetRuntime() const;
    // The pickup's item; an empty def before Setup.
    const ItemDef& GetItemDef() const;
    engine::GameObject* RarityFx() const { return rarityFx_.Get(); }

private:
    engine::Handle<ItemRuntime> rt_;
    engine::Handle<engine::anim::Animator> anim_;
    engine::Handle<engine::GameObject> rarityFx_;
    bool previewShown_ = false;
    bool looted_ = false;
};

template <class V> void visit(LootObject& r, V& v) {
    v("containerRarityFx", r.containerRarityFx);
    v("socketItem", r.socketItem);
    v("itemTemplate", r.itemTemplate);
}

} // namespace horde

#pragma once
// The item card: icon, name, rarity (in the rarity's colour), category, level, damage per second
// for weapons and description, with arrows that compare the item with what the player holds.
//
//   card->Setup(def);                      // fills the card from the item
//   card->ShowPreview(true, equipment);    // shows it compared with the equipment (or hides it)
//
// Compared item: the item of the equipment display's highlighted slot when one is highlighted;
// otherwise, by the card's kind, the weapon in hand, the first activable or the first perk.
// imgDPSUp / imgDPSDown: the compared weapon's DPS is lower / higher than the card's;
// imgLvlUp / imgLvlDown: the same for the level. Equal values show neither arrow.
// Labels: "Lvl.{0}" (level + 1), "DPS: {0}", the category's name ("Weapon", "Activable", "Perk").
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "game/items/ItemDef.h"

namespace horde {

class EquipmentManager;
class UIEquipmentDisplay;

class UILootPreview : public engine::Component {
public:
    engine::data::ObjectRef containerDPS;
    engine::data::ComponentRef<engine::ui::Image> imgBackground;
    engine::data::ComponentRef<engine::ui::Image> imgLootIcon;
    engine::data::ComponentRef<engine::ui::Text> txtLootName;
    engine::data::ComponentRef<engine::ui::Text> txtLootRarity;
    engine::data::ComponentRef<engine::ui::Text> txtLootCategory;
    engine::data::ComponentRef<engine::ui::Text> txtLootLevel;
    engine::data::ComponentRef<engine::ui::Text> txtLootDPS;
    engine::data::ComponentRef<engine::ui::Text> txtLootDescription;
    engine::data::ComponentRef<engine::ui::Image> imgDPSUp;
    engine::data::ComponentRef<engine::ui::Image> imgDPSDown;
    engine::data::ComponentRef<engine::ui::Image> imgLvlUp;
    engine::data::ComponentRef<engine::ui::Image> imgLvlDown;
    ItemDef itemDef;
    // Whose highlighted slot wins the comparison (optional).
    engine::Handle<UIEquipmentDisplay> equipmentDisplay;

    void Awake() override;
    void Setup(const ItemDef& def);
    void ShowPreview(bool show, const EquipmentManager* equipment);
    // The item the card is compared with; null when the player holds nothing of that kind.
    const ItemDef* GetInspectedItem(const EquipmentManager* equipment, const ItemDef& item) const;

    // The damage-per-second label's text for a weapon item ("DPS: 40"); empty for other items.
    static std::string DpsLabel(const ItemDef& def);

private:
    void ShowDps(bool show);
    static void Show(engine::ui::Image* img, bool show);
};

template <class V> void visit(UILootPreview& r, V& v) {
    v("containerDPS", r.containerDPS);
    v("imgBackground", r.imgBackground);
    v("imgLootIcon", r.imgLootIcon);
    v("txtLootName", r.txtLootName);
    v("txtLootRarity", r.txtLootRarity);
    v("txtLootCategory", r.txtLootCategory);
    v("txtLootLevel", r.txtLootLevel);
    v("txtLootDPS", r.txtLootDPS);
    v("txtLootDescription", r.txtLootDescription);
    v("imgDPSUp", r.imgDPSUp);
    v("imgDPSDown", r.imgDPSDown);
    v("imgLvlUp", r.imgLvlUp);
    v("imgLvlDown", r.imgLvlDown);
}

} // namespace horde

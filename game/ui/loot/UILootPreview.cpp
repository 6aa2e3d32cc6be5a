/*
 * Fills an item card and compares it with what the player holds. Setup copies the item into
 * itemDef and writes it to the widgets; ShowPreview then reads that copy, so Setup has to come
 * first. The compared item comes from GetInspectedItem, and the arrows follow from its level and,
 * between two weapons, its damage per second. Widget references are tested before use, so a card
 * without some of its parts still works.
 */
#include "game/ui/loot/UILootPreview.h"

#include "engine/data/Record.h"
#include "engine/scene/GameObject.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemRuntime.h"
#include "game/ui/hud/UIFallback.h"
#include "game/ui/loot/UIEquipmentDisplay.h"
#include "game/ui/loot/UIEquipmentSlot.h"

namespace horde {

namespace {

void SetLabel(engine::ui::Text* t, std::string s) {
    if (t != nullptr) {
        t->text = std::move(s);
    }
}

// Skips handles that no longer resolve. The result points into the live item, not to a copy, and
// is null for an empty list.
const ItemDef* FirstOf(const std::vector<engine::Handle<ItemRuntime>>& list) {
    for (const auto& h : list) {
        if (const ItemRuntime* rt = h.Get()) {
            return &rt->itemDef;
        }
    }
    return nullptr;
}

// An item without data, or whose data is not WeaponData, counts as 0, because dynamic_cast then
// yields null.
int Dps(const ItemDef& def) {
    const auto* w = dynamic_cast<const WeaponData*>(def.Data());
    return w != nullptr ? w->CalculateDPS(def.Rarity(), def.level) : 0;
}

} // namespace

void UILootPreview::Awake() {
    using UIFallback::Ensure;
    Ensure(imgLootIcon, *this, "imgLootIcon");
    Ensure(txtLootName, *this, "txtLootName");
    Ensure(txtLootRarity, *this, "txtLootRarity");
    Ensure(txtLootCategory, *this, "txtLootCategory");
    Ensure(txtLootLevel, *this, "txtLootLevel");
    Ensure(txtLootDPS, *this, "txtLootDPS");
    Ensure(txtLootDescription, *this, "txtLootDescription");
}

std::string UILootPreview::DpsLabel(const ItemDef& def) {
    if (!def.Is(ItemCategory::Weapon)) {
        return {};
    }
    return "DPS: " + std::to_string(Dps(def));
}

void UILootPreview::Show(engine::ui::Image* img, bool show) {
    if (img != nullptr) {
        img->gameObject().SetActive(show);
    }
}

void UILootPreview::ShowDps(bool show) {
    if (engine::GameObject* row = containerDPS.get()) {
        row->SetActive(show);
    }
    // Hiding leaves the old text in the row; it is written anew the next time the row is shown.
    if (show) {
        SetLabel(txtLootDPS.get(), DpsLabel(itemDef));
    }
}

// Missing data or rarity writes empty text and white instead of skipping the widget, so a reused
// card keeps nothing of its previous item there. The background differs: it changes only when the
// rarity names one.
void UILootPreview::Setup(const ItemDef& def) {
    itemDef = def;
    const ItemData* data = def.Data();
    const RarityDefinition* rarity = def.Rarity();
    if (auto* icon = imgLootIcon.get()) {
        icon->sprite = data != nullptr ? data->icon : std::string{};
    }
    SetLabel(txtLootName.get(), data != nullptr ? data->displayName : std::string{});
    if (auto* r = txtLootRarity.get()) {
        r->text = rarity != nullptr ? rarity->rarityName : std::string{};
        r->color = rarity != nullptr ? rarity->uiColor : glm::vec4(1.0f);
    }
    SetLabel(txtLootCategory.get(),
             data != nullptr ? std::string(engine::data::EnumName(data->Kind())) : std::string{});
    SetLabel(txtLootLevel.get(), def.LevelLabel());
    SetLabel(txtLootDescription.get(), data != nullptr ? data->description : std::string{});
    if (auto* bg = imgBackground.get();
        bg != nullptr && rarity != nullptr && !rarity->lootBackground.empty()) {
        bg->sprite = rarity->lootBackground;
    }
    ShowDps(def.Is(ItemCategory::Weapon));
}

// The highlighted slot is tried before the null checks, so it also answers when there is no
// equipment. The pointer refers to the slot's or the held item's own ItemDef and must not be kept
// beyond them.
const ItemDef* UILootPreview::GetInspectedItem(const EquipmentManager* equipment, const ItemDef& item) const {
    if (const UIEquipmentDisplay* display = equipmentDisplay.Get()) {
        if (const UIEquipmentSlot* slot = display->GetCurrentHighlightedSlot(); slot && slot->HasItem()) {
            return &slot->itemDef;
        }
    }
    if (equipment == nullptr || item.Data() == nullptr) {
        return nullptr;
    }
    switch (item.Data()->Kind()) {
    case ItemCategory::Weapon: {
        const ItemRuntime* held = equipment->GetEquipped();
        return held != nullptr ? &held->itemDef : nullptr;
    }
    case ItemCategory::Activable:
        return FirstOf(equipment->activables);
    case ItemCategory::Perk:
        return FirstOf(equipment->perks);
    }
    return nullptr;
}

void UILootPreview::ShowPreview(bool show, const EquipmentManager* equipment) {
    // Arrows go off first because the returns below leave early, and a card with nothing to
    // compare must show none.
    Show(imgDPSUp.get(), false);
    Show(imgDPSDown.get(), false);
    Show(imgLvlUp.get(), false);
    Show(imgLvlDown.get(), false);
    gameObject().SetActive(show);
    if (!show) {
        return;
    }
    const ItemDef* other = GetInspectedItem(equipment, itemDef);
    if (other == nullptr) {
        return;
    }
    if (itemDef.Is(ItemCategory::Weapon)) {
        ShowDps(true);
        // A highlighted slot may hold another kind of item; a weapon card against a perk then
        // compares levels alone.
        if (other->Is(ItemCategory::Weapon)) {
            // With 40 on the card and 30 on the compared weapon, 30 < 40 lights the up arrow; with
            // 50 it is the down arrow.
            const int mine = Dps(itemDef), theirs = Dps(*other);
            Show(imgDPSUp.get(), theirs < mine);
            Show(imgDPSDown.get(), theirs > mine);
        }
    } else {
        ShowDps(false);
    }
    Show(imgLvlUp.get(), other->level < itemDef.level);
    Show(imgLvlDown.get(), other->level > itemDef.level);
}

} // namespace horde

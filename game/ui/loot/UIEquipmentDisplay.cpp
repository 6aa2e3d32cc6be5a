#include "game/ui/loot/UIEquipmentDisplay.h"

#include "engine/data/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/items/EquipmentManager.h"
#include "game/items/IItemEffectTarget.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/player/LootDetector.h"
#include "game/player/Player.h"

namespace horde {

void UIEquipmentDisplay::Awake() {
    ShowItemPreview(false);
    if (UILootPreview* card = uiItemPreview.get()) {
        card->equipmentDisplay = handle<UIEquipmentDisplay>();
    }
}

EquipmentManager* UIEquipmentDisplay::equipmentManager() const {
    return equipment_.Get();
}

void UIEquipmentDisplay::OnDestroy() {
    playerSubs_.Clear();
    viewSubs_.Clear();
    equipmentSub_.Reset();
}

void UIEquipmentDisplay::SetPlayer(Player* player) {
    if (player == player_.Get() && player != nullptr) {
        return;
    }
    playerSubs_.Clear();
    player_ = engine::Handle<Player>::From(player);
    if (player == nullptr) {
        Setup(nullptr);
        return;
    }
    if (LootDetector* detector = player->GetComponent<LootDetector>()) {
        playerSubs_ += detector->onLootDetected.Subscribe([this](DetectableLoot* loot) {
            OnLootDetected(loot != nullptr ? loot->GetComponent<LootObject>() : nullptr);
        });
        playerSubs_ += detector->onLootLost.Subscribe([this] { OnLootLost(); });
    }
    Setup(player->GetComponent<EquipmentManager>());
}

UIEquipmentSlot* UIEquipmentDisplay::MakeSlot(const engine::data::TemplateRef& tpl,
                                              engine::GameObject* parent) {
    if (library == nullptr || !tpl || parent == nullptr) {
        return nullptr;
    }
    engine::GameObject* go = library->Instantiate(*tpl.get(), scene(), parent);
    UIEquipmentSlot* slot = go != nullptr ? go->GetComponentInChildren<UIEquipmentSlot>(true) : nullptr;
    if (slot != nullptr) {
        viewSubs_ += slot->onClicked.Subscribe([this](UIEquipmentSlot& s) { OnSlotClicked(s); });
    }
    return slot;
}

void UIEquipmentDisplay::Setup(EquipmentManager* equipment) {
    equipment_ = engine::Handle<EquipmentManager>::From(equipment);
    equipmentSub_.Reset();
    viewSubs_.Clear();
    perksSlots.clear();
    weaponsSlots.clear();
    activablesSlots.clear();
    activablesBtns.clear();
    currentHighlightedSlot_.Reset();
    for (engine::GameObject* cont : {containerSlots.get(), containerActivables.get()}) {
        if (cont == nullptr) {
            continue;
        }
        // Gone from the layout now; the scene frees them at the end of the frame.
        for (engine::GameObject* child :
             std::vector<engine::GameObject*>(cont->children().begin(), cont->children().end())) {
            child->SetActive(false);
            child->SetParent(nullptr, false);
            scene().Destroy(child);
        }
    }
    ShowItemPreview(false);
    if (equipment == nullptr) {
        return;
    }
    auto fill = [this](std::vector<engine::Handle<UIEquipmentSlot>>& list,
                       const engine::data::TemplateRef& tpl, int count) {
        for (int i = 0; i < count; ++i) {
            if (UIEquipmentSlot* s = MakeSlot(tpl, containerSlots.get())) {
                list.push_back(s->handle<UIEquipmentSlot>());
            }
        }
    };
    fill(perksSlots, perkSlotTemplate, equipment->GetMax(ItemCategory::Perk));
    fill(weaponsSlots, weaponSlotTemplate, equipment->GetMax(ItemCategory::Weapon));
    const int activables = equipment->GetMax(ItemCategory::Activable);
    fill(activablesSlots, activableSlotTemplate, activables);
    for (int i = 0;
         i < activables && library != nullptr && activableButtonTemplate && containerActivables.get(); ++i) {
        engine::GameObject* go =
            library->Instantiate(*activableButtonTemplate.get(), scene(), containerActivables.get());
        UIActivable* btn = go != nullptr ? go->GetComponentInChildren<UIActivable>(true) : nullptr;
        if (btn == nullptr) {
            continue;
        }
        go->SetActive(false);
        viewSubs_ += btn->onClicked.Subscribe([this](UIActivable& b) { OnActivableClicked(b); });
        activablesBtns.push_back(btn->handle<UIActivable>());
    }
    equipmentSub_ = equipment->onEquipmentChanged.Subscribe([this] { RefreshEquipementDisplay(); });
    RefreshEquipementDisplay();
}

void UIEquipmentDisplay::RefreshEquipementDisplay() {
    const EquipmentManager* eq = equipment_.Get();
    if (eq == nullptr) {
        return;
    }
    auto show = [](std::vector<engine::Handle<UIEquipmentSlot>>& slots,
                   const std::vector<engine::Handle<ItemRuntime>>& items) {
        for (size_t i = 0; i < items.size() && i < slots.size(); ++i) {
            UIEquipmentSlot* slot = slots[i].Get();
            const ItemRuntime* rt = items[i].Get();
            if (slot != nullptr && rt != nullptr) {
                slot->Setup(rt->itemDef);
            }
        }
    };
    show(perksSlots, eq->perks);
    show(weaponsSlots, eq->weapons);
    show(activablesSlots, eq->activables);
    for (size_t i = 0; i < eq->activables.size() && i < activablesBtns.size(); ++i) {
        UIActivable* btn = activablesBtns[i].Get();
        ItemRuntime* rt = eq->activables[i].Get();
        if (btn != nullptr && rt != nullptr) {
            btn->gameObject().SetActive(true);
            if (btn->itemRuntime.Get() != rt) {
                btn->Setup(rt);
            }
        }
    }
}

void UIEquipmentDisplay::Update() {
    for (const auto& h : activablesBtns) {
        UIActivable* btn = h.Get();
        if (btn == nullptr) {
            continue;
        }
        if (const ItemRuntime* rt = btn->itemRuntime.Get()) {
            btn->UpdateCooldown(rt->GetRemainingCooldown());
        }
    }
}

void UIEquipmentDisplay::Unhighlight() {
    if (UIEquipmentSlot* prev = currentHighlightedSlot_.Get()) {
        prev->Highlight(false);
    }
    currentHighlightedSlot_.Reset();
}

void UIEquipmentDisplay::OnSlotClicked(UIEquipmentSlot& slot) {
    if (currentHighlightedSlot_.Get() == &slot) {
        Unhighlight();
        ShowItemPreview(false);
        return;
    }
    ShowSlotPreview(&slot);
}

void UIEquipmentDisplay::ShowSlotPreview(UIEquipmentSlot* slot) {
    Unhighlight();
    if (slot == nullptr || !slot->HasItem()) {
        ShowItemPreview(false);
        return;
    }
    slot->Highlight(true);
    currentHighlightedSlot_ = slot->handle<UIEquipmentSlot>();
    if (UILootPreview* card = uiItemPreview.get()) {
        card->Setup(slot->itemDef);
    }
    ShowItemPreview(true);
}

void UIEquipmentDisplay::OnActivableClicked(UIActivable& button) {
    ItemRuntime* rt = button.itemRuntime.Get();
    Player* player = player_.Get();
    if (rt == nullptr) {
        return;
    }
    IItemEffectTarget* target = player != nullptr ? player->GetComponent<IItemEffectTarget>() : nullptr;
    if (target == nullptr && equipment_.Get() != nullptr) {
        target = equipment_.Get()->GetComponent<IItemEffectTarget>();
    }
    rt->Use(target);
}

void UIEquipmentDisplay::OnLootDetected(const LootObject* loot) {
    if (loot == nullptr || loot->GetItemDef().Data() == nullptr) {
        return;
    }
    std::vector<engine::Handle<UIEquipmentSlot>>* slots = &perksSlots;
    switch (loot->GetItemDef().Data()->Kind()) {
    case ItemCategory::Weapon:
        slots = &weaponsSlots;
        break;
    case ItemCategory::Activable:
        slots = &activablesSlots;
        break;
    case ItemCategory::Perk:
        break;
    }
    // Shown, never toggled: sliding from one pickup straight to another detects the second
    // without a loss in between, and a click on the highlighted slot would hide its card.
    if (!slots->empty() && slots->front().Get() != nullptr) {
        ShowSlotPreview(slots->front().Get());
    }
}

void UIEquipmentDisplay::OnLootLost() {
    ShowItemPreview(false);
    Unhighlight();
}

void UIEquipmentDisplay::ShowWeaponItemPreview() {
    ShowSlotPreview(weaponsSlots.empty() ? nullptr : weaponsSlots.front().Get());
}

void UIEquipmentDisplay::ShowItemPreview(bool show) {
    if (UILootPreview* card = uiItemPreview.get()) {
        card->ShowPreview(show, equipment_.Get());
    }
}

bool UIEquipmentDisplay::IsPreviewVisible() const {
    const UILootPreview* card = uiItemPreview.get();
    return card != nullptr && card->gameObject().activeSelf();
}

} // namespace horde

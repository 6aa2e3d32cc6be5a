#include "game/ui/loot/UIWaveLoot.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/ui/hud/UIFallback.h"

namespace horde {

using VARN::Toolkit::UI::SetTriggerIfPresent;

LootObject* UIWaveLoot::Loot() const {
    return loot_.Get();
}

void UIWaveLoot::Awake() {
    if (engine::ui::Button* b = UIFallback::Ensure(collectButton, *this, "collectButton")) {
        click_ = b->onClick.Subscribe([this] { Collect(); });
    }
}

void UIWaveLoot::Setup(LootObject* loot, EquipmentManager* equipment) {
    loot_ = engine::Handle<LootObject>::From(loot);
    equipment_ = engine::Handle<EquipmentManager>::From(equipment);
    if (UILootPreview* card = lootPreview.get()) {
        card->Setup(loot != nullptr ? loot->GetItemDef() : ItemDef{});
        card->ShowPreview(true, equipment);
    }
    collected_ = false;
    disabled_ = false;
    looted_.Reset();
    if (loot != nullptr) {
        looted_ = loot->onLooted.Subscribe([this] {
            if (!collected_ && !disabled_) {
                MarkCollected();
            }
        });
    }
    if (auto* b = collectButton.get()) {
        b->gameObject().SetActive(true);
    }
    SetTriggerIfPresent(anim.get(), "Show");
}

void UIWaveLoot::MarkCollected() {
    collected_ = true;
    looted_.Reset();
    if (auto* b = collectButton.get()) {
        b->gameObject().SetActive(false);
    }
    SetTriggerIfPresent(anim.get(), "Collect");
    OnCollect.Invoke(*this);
}

void UIWaveLoot::Collect() {
    if (collected_ || disabled_) {
        return; // one item per offer, one offer per screen
    }
    LootObject* loot = loot_.Get();
    if (loot == nullptr) {
        engine::Log::Warning("UIWaveLoot " + gameObject().name() +
                             ": the offer's pickup is gone; nothing to take.");
        return;
    }
    collected_ = true; // before Loot(): its onLooted is this tap's own
    looted_.Reset();
    if (auto* b = collectButton.get()) {
        b->gameObject().SetActive(false);
    }
    if (ItemRuntime* item = loot->Loot()) {
        if (EquipmentManager* eq = equipment_.Get()) {
            eq->AddToEquipment(item);
        } else {
            engine::Log::Warning("UIWaveLoot: no equipment to take " + item->gameObject().name() + " into.");
            scene().Destroy(&item->gameObject());
        }
    }
    SetTriggerIfPresent(anim.get(), "Collect");
    OnCollect.Invoke(*this);
}

void UIWaveLoot::Disable() {
    disabled_ = true;
    if (auto* b = collectButton.get()) {
        b->gameObject().SetActive(false);
    }
    SetTriggerIfPresent(anim.get(), "Disable");
}

} // namespace horde

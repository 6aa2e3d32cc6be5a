/*
 * Turns reward chests into offers and ends the screen after one choice. Show builds the offers and
 * subscribes to them; a take arrives in OnOfferCollected, a skip in Continue, and both close the
 * remaining offers and go through Finish, which restores time, hides the screen and starts the
 * next wave. The flag open_ makes that happen once per Show. Offers are held by handle, so ones
 * destroyed meanwhile are passed over.
 */
#include "game/ui/loot/UIWaveLootChoices.h"

#include "engine/data/Template.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"
#include "game/core/TimeManager.h"
#include "game/items/EquipmentManager.h"
#include "game/level/Chest.h"
#include "game/ui/loot/UIEquipmentDisplay.h"

namespace horde {

void UIWaveLootChoices::Awake() {
    if (auto* b = skipButton.get()) {
        skipSub_ = b->onClick.Subscribe([this] { Continue(); });
    }
}

void UIWaveLootChoices::Show(const std::vector<Chest*>& chests, EquipmentManager* equipment) {
    UIMenu::Show();
    open_ = true;
    equipment_ = engine::Handle<EquipmentManager>::From(equipment);
    chests_.clear();
    offerSubs_.Clear();
    currentLootsChoice.clear();
    if (engine::GameObject* cont = slotsCont.get()) {
        // Iterates over a copy, because SetParent(nullptr) takes the child out of the very list
        // being walked.
        for (engine::GameObject* child :
             std::vector<engine::GameObject*>(cont->children().begin(), cont->children().end())) {
            child->SetActive(false);
            child->SetParent(nullptr, false);
            scene().Destroy(child);
        }
    }
    for (Chest* chest : chests) {
        if (chest == nullptr) {
            // Null entries are skipped before anything is stored, so chests_ holds just real
            // chests, including those without a pickup.
            continue;
        }
        chests_.push_back(chest->handle<Chest>());
        LootObject* pickup = chest->loot();
        if (pickup == nullptr) {
            continue; // an empty chest has nothing to offer
        }
        if (library == nullptr || !slotTemplate || slotsCont.get() == nullptr) {
            engine::Log::Warning("UIWaveLootChoices " + gameObject().name() +
                                 ": no offer template or container; only the skip button is offered.");
            break;
        }
        engine::GameObject* go = library->Instantiate(*slotTemplate.get(), scene(), slotsCont.get());
        UIWaveLoot* offer = go != nullptr ? go->GetComponentInChildren<UIWaveLoot>(true) : nullptr;
        if (offer == nullptr) {
            continue;
        }
        // Must precede offer->Setup: that call runs the card's comparison at once, and the
        // comparison looks at equipmentDisplay for a highlighted slot.
        if (UILootPreview* card = offer->lootPreview.get()) {
            card->equipmentDisplay = equipmentDisplay;
        }
        offer->Setup(pickup, equipment);
        offerSubs_ += offer->OnCollect.Subscribe([this](UIWaveLoot& o) { OnOfferCollected(o); });
        currentLootsChoice.push_back(offer->handle<UIWaveLoot>());
    }
    // Reset outside the null check, so a Show without equipment does not go on listening to the
    // equipment of an earlier one.
    equipmentSub_.Reset();
    if (equipment != nullptr) {
        equipmentSub_ = equipment->onEquipmentChanged.Subscribe([this] { RefreshPreview(); });
    }
    RefreshPreview();
}

void UIWaveLootChoices::RefreshPreview() {
    if (UIEquipmentDisplay* display = equipmentDisplay.Get();
        display != nullptr && display->IsPreviewVisible()) {
        display->ShowWeaponItemPreview();
    }
}

// The taken offer is left out of the loop: it has already played its own "Collect" trigger and
// must not get "Disable" on top.
void UIWaveLootChoices::OnOfferCollected(UIWaveLoot& offer) {
    if (!open_) {
        return;
    }
    for (const auto& h : currentLootsChoice) {
        if (UIWaveLoot* other = h.Get(); other != nullptr && other != &offer) {
            other->Disable();
        }
    }
    // Raised before Finish, while the screen is still shown and the next wave has not been
    // requested.
    onOfferTaken.Invoke(offer);
    Finish();
}

void UIWaveLootChoices::Continue() {
    if (!open_) {
        return; // a second skip must not start two waves
    }
    for (const auto& h : currentLootsChoice) {
        if (UIWaveLoot* o = h.Get()) {
            o->Disable();
        }
    }
    Finish();
}

// The order matters: open_ drops first so a skip or take arriving during these calls is ignored,
// and the screen is hidden before NextWave runs, so a Show made by the new wave is not undone by
// this Hide.
void UIWaveLootChoices::Finish() {
    open_ = false;
    if (TimeManager* time = app() ? app()->Time() : nullptr) {
        time->SetDefaultTime();
    }
    Hide();
    if (CoreController* core = app() ? app()->Core() : nullptr) {
        core->NextWave();
    }
}

// Also callable without Finish, in which case the offers are closed here and no wave is started.
// After a take or a skip the loop finds them collected or disabled already and does not trigger
// them twice.
void UIWaveLootChoices::Hide() {
    open_ = false;
    for (const auto& h : currentLootsChoice) {
        if (UIWaveLoot* o = h.Get(); o != nullptr && !o->Collected() && !o->Disabled()) {
            o->Disable(); // hidden by another screen: nothing is taken any more
        }
    }
    UIMenu::Hide();
    if (equipment_.Get() != nullptr) {
        equipmentSub_.Reset();
        if (UIEquipmentDisplay* display = equipmentDisplay.Get()) {
            display->ShowItemPreview(false);
        }
    }
    StopAllSequences();
}

} // namespace horde

#pragma once
// The wave-loot screen: at the end of a wave, one offer per reward chest; the player takes one,
// or skips. Either way normal time returns, the screen hides and the next wave starts.
//
//   screen->Show(chests, equipment);   // the in-game screen does this when a wave ends with chests
//   screen->Continue();                // the skip button
//
// While shown it follows the equipment's changes: when the equipment display's card is visible it
// shows the held weapon's card again. Chests without a pickup get no offer. The screen ends
// once: a second take, a skip after a take, or a tap while hidden does nothing.
#include "engine/data/TemplateRefs.h"
#include "game/ui/loot/UIWaveLoot.h"
#include "game/ui/meta/UIMenu.h"

#include <vector>

namespace engine::data {
class TemplateLibrary;
}

namespace horde {

class Chest;
class EquipmentManager;
class UIEquipmentDisplay;

class UIWaveLootChoices : public UIMenu {
public:
    engine::data::TemplateRef slotTemplate;
    engine::data::ObjectRef slotsCont;
    engine::data::ComponentRef<engine::ui::Button> skipButton;
    const engine::data::TemplateLibrary* library = nullptr;
    // The HUD's equipment display (its card and highlight); optional.
    engine::Handle<UIEquipmentDisplay> equipmentDisplay;

    std::vector<engine::Handle<UIWaveLoot>> currentLootsChoice;

    void Awake() override;
    using UIMenu::Show;
    void Show(const std::vector<Chest*>& chests, EquipmentManager* equipment);
    void Hide() override;
    void Continue();
    // Shown and waiting for a choice.
    bool IsOpen() const { return open_; }
    // Raised when an offer was taken, before the next wave starts.
    engine::Event<UIWaveLoot&> onOfferTaken;

private:
    void OnOfferCollected(UIWaveLoot& offer);
    void Finish();
    void RefreshPreview();

    std::vector<engine::Handle<Chest>> chests_;
    engine::Handle<EquipmentManager> equipment_;
    engine::SubscriptionBag offerSubs_;
    engine::Subscription equipmentSub_;
    engine::Subscription skipSub_;
    bool open_ = false;
};

template <class V> void visit(UIWaveLootChoices& r, V& v) {
    v("slotTemplate", r.slotTemplate);
    v("slotsCont", r.slotsCont);
    v("skipButton", r.skipButton);
}

} // namespace horde

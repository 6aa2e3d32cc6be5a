#pragma once
// The HUD's side of the crosshair's loot detector: while a pickup is under the crosshair, its
// card (compared with what the player holds) and the take button, which the detector arms with
// its one click listener (the pickup into the equipment). Both hide when the crosshair leaves.
//
//   aimed->SetPlayer(player);   // becomes the player's take button and follows its detector
//
// Sliding from one pickup straight to another shows the second's card at once. A take button
// missing from the template gets a placeholder (UIFallback.h); without a card none is shown.
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/player/LootDetector.h"
#include "game/ui/loot/UILootPreview.h"

#include <functional>
#include <vector>

namespace horde {

class EquipmentManager;
class Player;

class UIAimedLoot : public LootTakeButton {
public:
    engine::data::ComponentRef<UILootPreview> card;
    engine::data::ComponentRef<engine::ui::Button> takeButton;
    // Hidden (and let through) while a card shows: the loot choice, whose offers the aimed card
    // would cover (the in-game screen hands it over). Optional.
    engine::Handle<engine::ui::CanvasGroup> hideWhileShown;

    void Awake() override;
    void OnDestroy() override;

    // Takes over the player's take button and follows its loot detector; null lets go.
    void SetPlayer(Player* player);

    // LootTakeButton: the detector shows and arms the take button.
    void Show(bool show) override;
    void AddClickListener(std::function<void()> listener) override;
    void RemoveAllListeners() override;

    bool CardShown() const;
    bool ButtonShown() const;

private:
    void OnLootDetected(DetectableLoot* loot);
    void OnLootLost();
    void OnClick();
    void HideOthers(bool hide);

    engine::Handle<LootDetector> detector_;
    engine::Handle<Player> player_;
    engine::SubscriptionBag detectorSubs_;
    engine::Subscription click_;
    std::vector<std::function<void()>> listeners_;
};

template <class V> void visit(UIAimedLoot& r, V& v) {
    v("card", r.card);
    v("takeButton", r.takeButton);
}

} // namespace horde

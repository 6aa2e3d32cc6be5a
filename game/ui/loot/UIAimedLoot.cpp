#include "game/ui/loot/UIAimedLoot.h"

#include "engine/scene/GameObject.h"
#include "game/items/EquipmentManager.h"
#include "game/items/LootObject.h"
#include "game/player/Player.h"
#include "game/ui/hud/UIFallback.h"

namespace horde {

void UIAimedLoot::Awake() {
    if (engine::ui::Button* b = UIFallback::Ensure(takeButton, *this, "takeButton")) {
        click_ = b->onClick.Subscribe([this] { OnClick(); });
        b->gameObject().SetActive(false);
    }
    if (UILootPreview* c = card.get()) {
        c->gameObject().SetActive(false);
    }
}

void UIAimedLoot::OnDestroy() {
    SetPlayer(nullptr);
    click_.Reset();
}

void UIAimedLoot::SetPlayer(Player* player) {
    if (player != nullptr && player == player_.Get()) {
        return;
    }
    detectorSubs_.Clear();
    if (LootDetector* old = detector_.Get(); old != nullptr && old->btnLoot.Get() == this) {
        old->btnLoot.Reset();
    }
    detector_.Reset();
    player_ = engine::Handle<Player>::From(player);
    OnLootLost();
    Show(false);
    RemoveAllListeners();
    LootDetector* detector = player != nullptr ? player->lootDetector : nullptr;
    if (detector == nullptr) {
        return;
    }
    detector_ = engine::Handle<LootDetector>::From(detector);
    detector->btnLoot = handle<LootTakeButton>();
    detectorSubs_ += detector->onLootDetected.Subscribe([this](DetectableLoot* l) { OnLootDetected(l); });
    detectorSubs_ += detector->onLootLost.Subscribe([this] { OnLootLost(); });
}

void UIAimedLoot::OnLootDetected(DetectableLoot* loot) {
    UILootPreview* c = card.get();
    const auto* pickup = dynamic_cast<const LootObject*>(loot);
    if (c == nullptr || pickup == nullptr) {
        return;
    }
    // Also when the crosshair slid straight from another pickup: the card follows.
    c->Setup(pickup->GetItemDef());
    const Player* p = player_.Get();
    const auto* equipment =
        p != nullptr ? dynamic_cast<const EquipmentManager*>(p->equipmentManager) : nullptr;
    c->ShowPreview(true, equipment);
    HideOthers(true);
}

void UIAimedLoot::HideOthers(bool hide) {
    if (engine::ui::CanvasGroup* g = hideWhileShown.Get()) {
        g->alpha = hide ? 0.0f : 1.0f;
        g->blocksRaycasts = !hide;
        g->interactable = !hide;
    }
}

void UIAimedLoot::OnLootLost() {
    if (UILootPreview* c = card.get()) {
        c->ShowPreview(false, nullptr);
    }
    HideOthers(false);
}

void UIAimedLoot::Show(bool show) {
    if (engine::ui::Button* b = takeButton.get()) {
        b->gameObject().SetActive(show);
    }
}

void UIAimedLoot::AddClickListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void UIAimedLoot::RemoveAllListeners() {
    listeners_.clear();
}

void UIAimedLoot::OnClick() {
    // A listener may replace the listeners (a take that changes what is aimed at).
    const std::vector<std::function<void()>> calls = listeners_;
    for (const auto& call : calls) {
        call();
    }
}

bool UIAimedLoot::CardShown() const {
    const UILootPreview* c = card.get();
    return c != nullptr && c->gameObject().activeSelf();
}

bool UIAimedLoot::ButtonShown() const {
    const engine::ui::Button* b = takeButton.get();
    return b != nullptr && b->gameObject().activeSelf();
}

} // namespace horde

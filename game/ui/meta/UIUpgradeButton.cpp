/*
 * Keeps one upgrade's row in step with the upgrade controller. Setup stores the item, fills the
 * fixed parts and subscribes Refresh to the controller's events and, when given, to the save's.
 * Refresh rereads level, cost and availability from the controller, so the row keeps no copy of
 * them. A tap goes to the controller, whose answer decides whether the purchase is announced.
 */
#include "game/ui/meta/UIUpgradeButton.h"

#include "engine/scene/GameObject.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/save/SavedDataController.h"

namespace horde {

namespace {
std::string FormatCost(const std::string& format, long long cost) {
    std::string out = format;
    const std::string value = std::to_string(cost);
    // The search resumes after the inserted number, so every {0} is replaced once: "{0}<sprite
    // name=coin>" with cost 250 becomes "250<sprite name=coin>".
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size())) {
        out.replace(at, 3, value);
    }
    return out;
}
} // namespace

void UIUpgradeButton::Setup(const UpgradableSimpleFloat& item, UpgradableController& controller,
                            SavedDataController* save) {
    item_ = &item;
    controller_ = controller.handle<UpgradableController>();
    // Setup may run again for another item; the old subscriptions must go first, or one tap would
    // buy twice.
    subs_.Clear();
    if (auto* t = name.get()) {
        t->text = item.GetLocalizedName();
    }
    if (auto* img = thumb.get()) {
        img->sprite = item.thumb;
    }
    if (auto* b = button.get()) {
        subs_ += b->onClick.Subscribe([this] { Tap(); });
    }
    subs_ += controller.onFreeItemsUpdated.Subscribe([this] { Refresh(); });
    subs_ += controller.onUpgradesChanged.Subscribe([this] { Refresh(); });
    if (save) {
        subs_ += save->onStoredPlayerDataUpdated.Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void UIUpgradeButton::Refresh() {
    UpgradableController* ctl = controller_.Get();
    if (!update || !ctl || !item_) {
        return;
    }
    const SavedDataTUType key = item_->Type();
    const BaseLevelHandler* handler = ctl->GetLevel(key);
    // An upgrade without a handler counts as level index 0 and reads "LVL 1".
    const int levelIdx = handler ? handler->levelIdx : 0;
    if (auto* t = level.get()) {
        t->text = "LVL " + std::to_string(levelIdx + 1);
    }
    if (auto* t = costText.get()) {
        t->text = ctl->IsAtMax(handler)
                      ? std::string("MAX")
                      : FormatCost(costFormat, static_cast<long long>(ctl->GetLevelCost(handler).count));
    }
    const bool canUpgrade = ctl->CanUpgrade(handler);
    const bool free = ctl->IsUpgradeFree(key);
    if (auto* a = anim.get()) {
        a->SetBool("CanUpgrade", canUpgrade);
        a->SetBool("Free", free);
    }
    if (auto* b = button.get()) {
        b->interactable = canUpgrade || free;
    }
}

void UIUpgradeButton::Tap() {
    UpgradableController* ctl = controller_.Get();
    if (!ctl || !item_) {
        return;
    }
    // The answer may come after the row is destroyed, so the callback holds a handle instead of
    // this.
    const engine::Handle<UIUpgradeButton> self = handle<UIUpgradeButton>();
    ctl->TryUpgrade(item_->Type(), [self](bool bought) {
        UIUpgradeButton* b = self.Get();
        if (!b || !bought) {
            return;
        }
        if (auto* a = b->anim.get()) {
            a->SetTrigger("Upgrade");
        }
        if (b->item_) {
            b->onPurchase.Invoke(*b->item_);
        }
    });
}

} // namespace horde

#include "game/ui/meta/UIIdleRewardMenu.h"

#include "engine/scene/GameObject.h"
#include "game/meta/idle/IdleController.h"
#include "game/ui/meta/UIMetaServices.h"
#include "game/ui/widgets/UIPlaceholder.h"

namespace horde {

UIIdleRewardPopup* UIIdleRewardMenu::popup() const {
    return GetComponent<UIIdleRewardPopup>();
}

void UIIdleRewardMenu::OnSetup() {
    subs_.Clear();
    UIIdleRewardPopup* logic = popup();
    if (!logic) {
        logic = gameObject().AddComponent<UIIdleRewardPopup>();
    }
    if (const UIMetaServices* meta = app() ? app()->Meta() : nullptr) {
        logic->idle = meta->idle;
    }
    awayTitleKey_ = title.get() != nullptr ? title.get()->key : std::string();
    awayTextKey_ = text.get() != nullptr ? text.get()->key : std::string();
    // The game stays frozen until the reward is collected: there must be a way to collect.
    EnsurePlaceholderButton(collectBtn, gameObject(), "Collect", "collect", {0.5f, 0.5f}, {0.0f, -200.0f});
    if (auto* b = collectBtn.get()) {
        subs_ += b->onClick.Subscribe([this] { CollectAndQuit(); });
    }
    if (auto* b = doubleBtn.get()) {
        subs_ += b->onClick.Subscribe([this] { DoubleAndQuit(); });
    }
}

void UIIdleRewardMenu::CheckShow() {
    UIIdleRewardPopup* logic = popup();
    if (!logic) {
        return;
    }
    logic->CheckShow();
    if (logic->visible && !gameObject().activeSelf()) {
        const IdleController* idle = logic->idle.Get();
        Word(idle != nullptr && idle->IsWelcome());
        Show();
        Sync(true);
    }
}

void UIIdleRewardMenu::Word(bool welcome) {
    auto key = [welcome](const std::string& welcomeKey, const std::string& awayKey) {
        return welcome && !welcomeKey.empty() ? welcomeKey : awayKey;
    };
    if (auto* t = title.get(); t != nullptr && !awayTitleKey_.empty()) {
        t->ChangeKey(key(welcomeTitleTextKey, awayTitleKey_));
    }
    if (auto* t = text.get(); t != nullptr && !awayTextKey_.empty()) {
        t->ChangeKey(key(welcomeTextKey, awayTextKey_));
    }
    if (engine::GameObject* away = awayOnly.get()) {
        away->SetActive(!welcome);
    }
}

void UIIdleRewardMenu::Sync(bool restartCount) {
    UIIdleRewardPopup* logic = popup();
    if (!logic) {
        return;
    }
    for (auto* c : {currency.get(), currencyBtn.get()}) {
        if (c) {
            if (restartCount) {
                c->Init(0);
            }
            c->SetTargetValue(logic->currency);
        }
    }
    if (auto* c = doubleCurrencyBtn.get()) {
        c->Init(logic->doubleMultiplier);
    }
    if (auto* b = doubleBtn.get()) {
        b->gameObject().SetActive(logic->doubleBtnVisible);
    }
}

void UIIdleRewardMenu::HideIfDone() {
    UIIdleRewardPopup* logic = popup();
    // Still visible after a tap means the logic kept the offer open, so the amounts are refreshed
    // without restarting the count.
    if (!logic || logic->visible) {
        Sync(false);
        return;
    }
    if (gameObject().activeSelf()) {
        Hide();
    }
}

void UIIdleRewardMenu::CollectAndQuit() {
    if (UIIdleRewardPopup* logic = popup()) {
        logic->CollectAndQuit();
    }
    HideIfDone();
}

void UIIdleRewardMenu::DoubleAndQuit() {
    if (UIIdleRewardPopup* logic = popup()) {
        logic->DoubleAndQuit();
    }
    HideIfDone();
}

} // namespace horde

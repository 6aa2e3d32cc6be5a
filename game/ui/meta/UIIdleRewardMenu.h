#pragma once
// The idle-reward popup on screen: the coins earned while away, Collect, and a double button
// shown only when a rewarded video is available (none is: the button stays hidden and a
// declined video leaves the popup open with the single amount).
//
//   popupMenu->CheckShow();   // every frame from the interface root
//
// The decisions (when to offer, what to pay, the frozen game while open) are the
// UIIdleRewardPopup's on the same object; this menu shows them and forwards the taps.
// A new player's first offer (IdleController::IsWelcome) is worded as a welcome: the title and
// text take the welcome keys and the away-only pieces (the clock) are hidden.
#include "engine/data/TemplateRefs.h"
#include "engine/ui/Selectable.h"
#include "game/meta/idle/UIIdleRewardPopup.h"
#include "game/toolkit/localization/LocalizedText.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"
#include "game/ui/meta/UIMenu.h"

namespace horde {

class UIIdleRewardMenu : public UIMenu {
public:
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> currency;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> currencyBtn;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> doubleCurrencyBtn;
    engine::data::ComponentRef<engine::ui::Button> collectBtn;
    engine::data::ComponentRef<engine::ui::Button> doubleBtn;
    engine::data::ComponentRef<VARN::Toolkit::Localization::LocalizedText> title; // optional
    engine::data::ComponentRef<VARN::Toolkit::Localization::LocalizedText> text;  // optional
    engine::data::ObjectRef awayOnly;                                             // optional
    std::string welcomeTitleTextKey;
    std::string welcomeTextKey;

    // The popup's logic (its own object's when not given).
    UIIdleRewardPopup* popup() const;

    void CheckShow();
    void CollectAndQuit();
    void DoubleAndQuit();
    // The back key neither collects nor closes: the offer waits for a tap.
    bool OnBack() override { return true; }

protected:
    void OnSetup() override;

private:
    void Sync(bool restartCount);
    void Word(bool welcome);
    std::string awayTitleKey_;
    std::string awayTextKey_;
    void HideIfDone();
    engine::SubscriptionBag subs_;
};

template <class V> void visit(UIIdleRewardMenu& r, V& v) {
    v("currency", r.currency);
    v("currencyBtn", r.currencyBtn);
    v("doubleCurrencyBtn", r.doubleCurrencyBtn);
    v("collectBtn", r.collectBtn);
    v("doubleBtn", r.doubleBtn);
    v("title", r.title);
    v("text", r.text);
    v("awayOnly", r.awayOnly);
    v("welcomeTitleTextKey", r.welcomeTitleTextKey);
    v("welcomeTextKey", r.welcomeTextKey);
}

} // namespace horde

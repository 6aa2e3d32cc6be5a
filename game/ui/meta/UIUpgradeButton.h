#pragma once
// One upgrade of the upgrade list: its name, icon, level and cost, and a button that buys the
// next level (free when it is on offer, which asks for a rewarded video).
//
//   button->Setup(item, upgrades);   // refreshes now, after every save and free-offer change
//
// Refresh (only while `update`): level "LVL n" (owned level + 1); cost "MAX" at the last level,
// otherwise costFormat with {0} = the cost; animator bools "CanUpgrade" (affordable) and
// "Free" (offered free); clickable when either holds. A purchase triggers "Upgrade" and raises
// onPurchase with the upgrade.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/meta/upgrades/UpgradableDef.h"
#include "game/toolkit/ui/UITweenAnimator.h"

#include <string>

namespace horde {

class SavedDataController;
class UpgradableController;

class UIUpgradeButton : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::Text> name;
    engine::data::ComponentRef<engine::ui::Text> level;
    engine::data::ComponentRef<engine::ui::Text> costText;
    engine::data::ComponentRef<engine::ui::Image> thumb;
    engine::data::ComponentRef<engine::ui::Button> button;
    engine::data::ComponentRef<VARN::Toolkit::UI::UITweenAnimator> anim;
    // {0} is the cost; the tag names the coin sprite for labels that draw sprites.
    std::string costFormat = "{0}<sprite name=coin>";
    bool update = true;
    engine::Event<const UpgradableSimpleFloat&> onPurchase;

    const UpgradableSimpleFloat* item() const { return item_; }

    // `item` and `controller` must outlive the button (the upgrades' configuration does).
    void Setup(const UpgradableSimpleFloat& item, UpgradableController& controller,
               SavedDataController* save = nullptr);
    void Refresh();
    // The button's tap: TryUpgrade of its upgrade.
    void Tap();

    void OnDestroy() override { subs_.Clear(); }

private:
    const UpgradableSimpleFloat* item_ = nullptr;
    engine::Handle<UpgradableController> controller_;
    engine::SubscriptionBag subs_;
};

template <class V> void visit(UIUpgradeButton& r, V& v) {
    v("name", r.name);
    v("level", r.level);
    v("costText", r.costText);
    v("thumb", r.thumb);
    v("button", r.button);
    v("anim", r.anim);
    v("costFormat", r.costFormat);
    v("update", r.update);
}

} // namespace horde

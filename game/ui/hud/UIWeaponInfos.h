#pragma once
// The weapon panel: the icon of the weapon in hand, its current and maximum ammunition, and an
// effect while ammunition is infinite.
//
//   panel->SetPlayer(player);   // the in-game screen does this for each new player
//
// It refreshes when the player is ready and whenever its weapon setup changes, and rewrites the
// current ammunition every frame (only when the number changed). Without an effect object the
// infinite-ammunition switch does nothing.
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "game/toolkit/ui/UIAnimatorLink.h"

namespace horde {

class Player;
class Weapon;

class UIWeaponInfos : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::Image> imgWeaponIcon;
    engine::data::ComponentRef<engine::ui::Text> txtAmmoCurrent;
    engine::data::ComponentRef<engine::ui::Text> txtAmmoMax;
    engine::data::ObjectRef infiniteAmmoEffect;
    // Plays "Play" when the effect starts, "Stop" when it ends (optional).
    engine::data::ComponentRef<VARN::Toolkit::UI::UIAnimatorLink> infiniteAmmoAnim;

    void Awake() override;
    void Update() override;
    void OnDestroy() override { subs_.Clear(); }

    void SetPlayer(Player* player);
    void UpdateWeaponUI();
    void UpdateCurrentAmmo();
    void EnableInfiniteAmmoEffect(bool on);

    Weapon* displayedWeapon() const;
    Player* player() const;

private:
    engine::Handle<Player> player_;
    engine::Handle<Weapon> weapon_;
    engine::SubscriptionBag subs_;
    int shownCurrent_ = -1;
};

template <class V> void visit(UIWeaponInfos& r, V& v) {
    v("imgWeaponIcon", r.imgWeaponIcon);
    v("txtAmmoCurrent", r.txtAmmoCurrent);
    v("txtAmmoMax", r.txtAmmoMax);
    v("infiniteAmmoEffect", r.infiniteAmmoEffect);
    v("infiniteAmmoAnim", r.infiniteAmmoAnim);
}

} // namespace horde

#include "game/ui/hud/UIWeaponInfos.h"

#include "engine/scene/GameObject.h"
#include "game/player/Player.h"
#include "game/player/weapons/Weapon.h"
#include "game/ui/hud/UIFallback.h"

#include <string>

namespace horde {

using VARN::Toolkit::UI::SetTriggerIfPresent;

void UIWeaponInfos::Awake() {
    UIFallback::Ensure(imgWeaponIcon, *this, "imgWeaponIcon");
    UIFallback::Ensure(txtAmmoCurrent, *this, "txtAmmoCurrent");
    UIFallback::Ensure(txtAmmoMax, *this, "txtAmmoMax");
    if (player_.IsNull()) {
        // Placed under the player's object it finds its player; on the HUD the screen hands it.
        if (Player* p = gameObject().GetComponentInParent<Player>()) {
            SetPlayer(p);
        }
    }
    if (engine::GameObject* fx = infiniteAmmoEffect.get()) {
        fx->SetActive(false);
    }
}

Weapon* UIWeaponInfos::displayedWeapon() const {
    return weapon_.Get();
}

Player* UIWeaponInfos::player() const {
    return player_.Get();
}

void UIWeaponInfos::SetPlayer(Player* player) {
    if (player != nullptr && player == player_.Get()) {
        return;
    }
    subs_.Clear();
    player_ = engine::Handle<Player>::From(player);
    weapon_.Reset();
    shownCurrent_ = -1;
    if (player == nullptr) {
        return;
    }
    subs_ += player->onPlayerReady.Subscribe([this] { UpdateWeaponUI(); });
    subs_ += player->onWeaponSetupRefreshed.Subscribe([this] { UpdateWeaponUI(); });
    subs_ += player->onInfiniteAmmo.Subscribe([this](bool on) { EnableInfiniteAmmoEffect(on); });
    UpdateWeaponUI();
    EnableInfiniteAmmoEffect(player->InfiniteAmmo());
}

void UIWeaponInfos::UpdateWeaponUI() {
    const Player* p = player_.Get();
    Weapon* w = p != nullptr ? p->equippedWeapon() : nullptr;
    weapon_ = engine::Handle<Weapon>::From(w);
    if (w == nullptr) {
        return;
    }
    if (auto* icon = imgWeaponIcon.get()) {
        icon->sprite = w->GetSpriteBody();
        // A weapon without a picture shows no empty box.
        icon->gameObject().SetActive(!icon->sprite.empty());
    }
    if (auto* max = txtAmmoMax.get()) {
        max->text = std::to_string(w->GetMaxAmmo());
    }
    shownCurrent_ = -1;
    UpdateCurrentAmmo();
}

void UIWeaponInfos::UpdateCurrentAmmo() {
    const Weapon* w = weapon_.Get();
    auto* label = txtAmmoCurrent.get();
    if (w == nullptr || label == nullptr) {
        return;
    }
    const int current = w->GetActiveAmmo();
    if (current != shownCurrent_) {
        shownCurrent_ = current;
        label->text = std::to_string(current);
    }
}

void UIWeaponInfos::Update() {
    UpdateCurrentAmmo();
}

void UIWeaponInfos::EnableInfiniteAmmoEffect(bool on) {
    engine::GameObject* fx = infiniteAmmoEffect.get();
    if (fx == nullptr) {
        return;
    }
    if (on) {
        fx->SetActive(true);
        SetTriggerIfPresent(infiniteAmmoAnim.get(), "Play");
    } else {
        SetTriggerIfPresent(infiniteAmmoAnim.get(), "Stop");
        fx->SetActive(false);
    }
}

} // namespace horde

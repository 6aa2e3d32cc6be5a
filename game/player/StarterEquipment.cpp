/*
 * Turns item names into weapon objects and switches between them by index. AddWeapon builds one
 * under the player's weapon bone, configures it, hides it and appends its handle; EquipWeapon
 * hides the old weapon and shows the chosen one. The list only grows, so an index keeps meaning
 * the same weapon and the last index is the newest.
 */
#include "game/player/StarterEquipment.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/player/Player.h"
#include "game/player/PlayerArmsController.h"
#include "game/player/weapons/Weapon.h"

namespace horde {

const PlayerWeaponCatalog::Entry* PlayerWeaponCatalog::Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

// An index outside the list gives null, which covers the initial equipped index of -1.
Weapon* StarterEquipment::weapon(int index) const {
    return index >= 0 && index < weaponCount() ? weapons_[static_cast<size_t>(index)].Get() : nullptr;
}

Weapon* StarterEquipment::GetEquippedWeapon() const {
    return weapon(equipped_);
}

int StarterEquipment::GetNextWeaponIdx() const {
    // Wraps round: with three weapons, index 2 gives (2 + 1) % 3 = 0. Before anything is equipped,
    // -1 gives 0, the first weapon.
    return weapons_.empty() ? -1 : (equipped_ + 1) % weaponCount();
}

void StarterEquipment::Initialize(const std::vector<std::string>& weaponsPool,
                                  const std::vector<std::string>& activablesPool) {
    for (const std::string& name : weaponsPool) {
        AddWeapon(name);
    }
    (void)activablesPool; // activables are the item model's
    // Names that failed to build leave no entry, so this equips the last weapon built, not
    // necessarily the last name in the pool.
    if (!weapons_.empty()) {
        EquipWeapon(weaponCount() - 1, true);
    }
    onEquipmentChanged.Invoke();
}

bool StarterEquipment::AddWeapon(const std::string& name) {
    const PlayerWeaponCatalog* catalog = PlayerWeaponCatalog::Instance();
    if (catalog == nullptr) {
        return false; // a scene without weapons: the player goes unarmed
    }
    const PlayerWeaponCatalog::Entry* entry = catalog->Find(name);
    if (entry == nullptr || entry->weaponTemplate == nullptr) {
        engine::Log::Warning("StarterEquipment: no weapon named " + name + " in the weapon catalogue");
        return false;
    }
    Player* player = GetComponent<Player>();
    // Without a player or a weapon bone the weapon hangs on this object instead.
    engine::GameObject* socket = player && player->GetWeaponBone() ? player->GetWeaponBone() : &gameObject();
    engine::GameObject* go = entry->weaponTemplate->Build(scene(), socket);
    Weapon* w = go ? go->GetComponent<Weapon>() : nullptr;
    if (w == nullptr) {
        engine::Log::Warning("StarterEquipment: template " + entry->weaponTemplate->name() + " of weapon " +
                             name + " builds no Weapon");
        scene().Destroy(go);
        return false;
    }
    go->transform().SetLocalPosition(glm::vec3(0.0f));
    go->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ApplyWeaponAnimation(name, w->weaponSettings);
    w->InitFromItemData(entry->item);
    if (player != nullptr) {
        w->Initialize(player);
        player->CaptureWeaponPoses(*w);
    }
    // Hidden only after the player has captured the weapon's poses; EquipWeapon activates it
    // later.
    go->SetActive(false);
    weapons_.push_back(w->handle<Weapon>());
    return true;
}

void StarterEquipment::EquipWeapon(int index, bool /*newWeapon*/) {
    Weapon* next = weapon(index);
    if (next == nullptr) {
        engine::Log::Warning("StarterEquipment: no weapon at index " + std::to_string(index));
        return;
    }
    // Equipping the weapon already in hand skips this, so its object is not switched off and on
    // again.
    if (Weapon* old = GetEquippedWeapon(); old != nullptr && old != next) {
        old->gameObject().SetActive(false);
    }
    // Set before Equip, so anything asking for the equipped weapon during that call gets the new
    // one.
    equipped_ = index;
    next->gameObject().SetActive(true);
    next->Equip(false);
}

void StarterEquipment::AddToEquipment(const std::string& itemName) {
    if (AddWeapon(itemName)) {
        EquipWeapon(weaponCount() - 1, true);
        onEquipmentChanged.Invoke();
    }
}

} // namespace horde

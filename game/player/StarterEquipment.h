#pragma once
// The weapons the player carries in a run, built from the weapon catalogue: each weapon item
// named in the run's pool becomes one weapon object under the player's weapon bone, configured
// from its item and initialised; the newest is equipped at once, the others wait hidden.
//
//   catalog->Register("Pistol", {pistolTemplate, pistolItem});
//   equipment->Initialize({"Pistol"}, {"Grenade"});   // by the player's Setup
//   equipment->EquipWeapon(equipment->GetNextWeaponIdx(), false);
//
// Without a catalogue in the scene the player goes unarmed, silently. Names the catalogue does
// not know are skipped with one warning each (activables and perks
// belong to the item model, which takes them over). A weapon template that builds no Weapon is
// removed again with a warning.
#include "game/player/PlayerEquipment.h"
#include "game/player/weapons/WeaponItemConf.h"
#include "game/toolkit/UniqueInstance.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <map>
#include <string>
#include <vector>

namespace horde {

class Player;
class Weapon;

// Weapon items by name: the template that builds the weapon and the item it is configured from.
class PlayerWeaponCatalog : public VARN::Toolkit::UniqueInstance<PlayerWeaponCatalog> {
public:
    struct Entry {
        const VARN::Toolkit::Pooling::ObjectTemplate* weaponTemplate = nullptr;
        WeaponItemConf item;
    };
    // A second registration of a name replaces the first.
    void Register(const std::string& name, Entry entry) { entries_[name] = std::move(entry); }
    // Null for an unknown name.
    const Entry* Find(const std::string& name) const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

class StarterEquipment : public PlayerEquipment {
public:
    void Initialize(const std::vector<std::string>& weaponsPool,
                    const std::vector<std::string>& activablesPool) override;
    Weapon* GetEquippedWeapon() const override;
    int GetNextWeaponIdx() const override;
    void EquipWeapon(int index, bool newWeapon) override;
    // A weapon item is built and equipped at once; other names are left to the item model.
    void AddToEquipment(const std::string& itemName) override;

    int weaponCount() const { return static_cast<int>(weapons_.size()); }
    Weapon* weapon(int index) const;

private:
    // Builds the weapon; false when the name is unknown or the template builds no Weapon.
    bool AddWeapon(const std::string& name);
    std::vector<engine::Handle<Weapon>> weapons_;
    int equipped_ = -1;
};

} // namespace horde

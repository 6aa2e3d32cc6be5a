#pragma once
// What the player needs of the run's equipment: the weapons carried and which one is in hand.
//
//   equipment->Initialize(weaponsPool, activablesPool);   // the starting weapons and activables
//   Weapon* w = equipment->GetEquippedWeapon();      // null when none
//   equipment->EquipWeapon(equipment->GetNextWeaponIdx(), false);
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace horde {

class Weapon;

class PlayerEquipment : public engine::Component {
public:
    virtual void Initialize(const std::vector<std::string>& weaponsPool,
                            const std::vector<std::string>& activablesPool) = 0;
    virtual Weapon* GetEquippedWeapon() const = 0;
    // Index of the weapon after the equipped one (wrapping); -1 without weapons.
    virtual int GetNextWeaponIdx() const = 0;
    // Hides the old weapon, shows the one at `index` and equips it. Out of range: a warning.
    virtual void EquipWeapon(int index, bool newWeapon) = 0;
    // Adds the item of that name (a weapon, an activable or a perk) to the run's equipment.
    virtual void AddToEquipment(const std::string& itemName) = 0;

    // Any change of the equipment (a weapon, an activable or a perk).
    engine::Event<> onEquipmentChanged;
};

} // namespace horde

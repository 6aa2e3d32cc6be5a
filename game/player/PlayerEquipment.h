#pragma once
// What the player needs of the run's equipment: the weapons carried, which one is in hand, and
// the activable it can use. The item model's EquipmentManager is the one the game uses; tests
// put stand-ins behind the same calls.
//
//   equipment->Initialize(weaponsPool, activablesPool);   // the starting weapons and activables
//   Weapon* w = equipment->GetEquippedWeapon();      // null when none
//   equipment->EquipWeapon(equipment->GetNextWeaponIdx(), false);
//   equipment->UseActivable(0);                      // the player's activable key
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
    // Hides the old weapon, shows the one at `index`, equips it and returns the weapon in hand.
    // Out of range: nothing changes.
    virtual Weapon* EquipWeapon(int index, bool newWeapon) = 0;
    // Uses the activable in that slot; false when there is none or it cannot be used now.
    virtual bool UseActivable(int /*index*/) { return false; }

    // Any change of the equipment (a weapon, an activable or a perk).
    engine::Event<> onEquipmentChanged;
};

} // namespace horde

#pragma once
// What the player asks of the equipped firearm and of the throwable in its hand. The weapons
// implement these; the player decides when to fire, reload and equip.
//
//   if (w->HasAmmunition()) w->Fire(1.0f);
//   float interval = 60.0f / w->GetRateOfFire();
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <string>

namespace horde {

class Player;

class PlayerWeapon : public engine::Component {
public:
    // Takes the owner's rig and camera and fills the magazine.
    virtual void Initialize(Player* owner) = 0;
    // Shows the weapon and plays its equip; an empty magazine asks the owner to reload.
    virtual void Equip(bool fastEquip) = 0;
    virtual void Reload() = 0;
    virtual void ReloadLoop() = 0;
    virtual void ReloadLoopEnd() = 0;
    virtual void EndReload() = 0;
    // One shot: a round used (unless the owner has infinite ammunition) and its bullets launched.
    virtual void Fire(float spreadMultiplier) = 0;
    // 0 fills the magazine; other amounts add that many rounds, within the capacity.
    virtual void FillAmmunition(int amount) = 0;
    virtual void EjectCasing() = 0;

    virtual int GetAmmunitionCurrent() const = 0;
    virtual int GetAmmunitionTotal() const = 0;
    bool HasAmmunition() const { return GetAmmunitionCurrent() > 0; }
    bool IsFull() const { return GetAmmunitionCurrent() >= GetAmmunitionTotal(); }
    // Rounds per minute.
    virtual float GetRateOfFire() const = 0;
    // Metres within which the player's crosshair finds enemies.
    virtual float GetRange() const = 0;
    // Whether the arms rig lowers the trigger finger while sprinting with this weapon.
    virtual bool UsesSprintTriggerDiscipline() const { return false; }
    // The fire-rate bonus look: every renderer of the weapon shows `material`, or its own
    // materials again when `material` is empty.
    virtual void ShowFireRateMaterial(const std::string& /*material*/) {}
};

// An object held in the player's hand until thrown.
class PlayerThrowable : public engine::Component {
public:
    virtual void Throw(glm::vec3 direction) = 0;
};

} // namespace horde

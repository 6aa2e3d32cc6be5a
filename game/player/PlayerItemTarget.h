#pragma once
// What activable effects and perks do to the player: the item model's calls mapped onto the
// player, with perks and timed boosts composed (damage and fire rate are the product of both).
//
//   go->AddComponent<PlayerItemTarget>();      // on the player's object, beside the Player
//   runtime->Use(go->GetComponent<PlayerItemTarget>());
//
// Throwables are built from the combat templates by id ("grenade"); an unknown id spawns nothing.
#include "engine/scene/Component.h"
#include "game/items/IItemEffectTarget.h"

namespace horde {

class Player;

class PlayerItemTarget : public engine::Component, public IItemEffectTarget, public IPerkTarget {
public:
    void MultiplyDamages(float factor) override;
    void MultiplyFireRate(float factor) override;
    void MultiplySpeed(float factor) override;
    void SetInfiniteAmmo(bool on) override;
    void SetInvincible(bool on) override;
    VARN::Damageable::Damageable* HealthComponent() override;
    engine::GameObject* SpawnThrowable(const std::string& templateName) override;
    void SetupThrowable(engine::GameObject& throwable, int damages) override;
    void ThrowGrenade() override;
    engine::Component& EffectRunner() override;

    void AddMaxHealth(int delta) override;
    void SetPerkMultipliers(float damage, float fireRate) override;

    float boostDamage() const { return boostDamage_; }
    float boostFireRate() const { return boostFireRate_; }

private:
    Player* player() const;
    float boostDamage_ = 1.0f, boostFireRate_ = 1.0f;
    float perkDamage_ = 1.0f, perkFireRate_ = 1.0f;
};

} // namespace horde

#pragma once
// What activable effects and perks act on: the player, seen through the few calls they need.
// The player's object carries a component implementing these; tests use a small fake.
//
// Timed effects run as sequences on EffectRunner(), so they stop with the player's object.
#include <string>

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace VARN::Damageable {
class Damageable;
}

namespace horde {

class IItemEffectTarget {
public:
    virtual ~IItemEffectTarget() = default;

    // Timed boosts: a factor of 1 (or false) is the neutral value.
    virtual void MultiplyDamages(float factor) = 0;
    virtual void MultiplyFireRate(float factor) = 0;
    virtual void MultiplySpeed(float factor) = 0;
    virtual void SetInfiniteAmmo(bool on) = 0;
    virtual void SetInvincible(bool on) = 0;

    // The player's health component; null when it has none (heals then do nothing).
    virtual VARN::Damageable::Damageable* HealthComponent() = 0;

    // Spawns a throwable from a template (null when it cannot), arms it with its maximum damage,
    // and throws the armed one.
    virtual engine::GameObject* SpawnThrowable(const std::string& templateName) = 0;
    virtual void SetupThrowable(engine::GameObject& throwable, int damages) = 0;
    virtual void ThrowGrenade() = 0;

    // The component that owns timed effect sequences (on the player's object).
    virtual engine::Component& EffectRunner() = 0;
};

// What equipped perks change, as totals over every equipped perk.
class IPerkTarget {
public:
    virtual ~IPerkTarget() = default;
    // Added to (positive) or removed from (negative) the maximum health; an increase also heals
    // by the same amount.
    virtual void AddMaxHealth(int delta) = 0;
    // Products over the equipped perks (1: no perk); they compose with timed boosts.
    virtual void SetPerkMultipliers(float damage, float fireRate) = 0;
};

} // namespace horde

#pragma once
// Activable effects: small authored assets run against the player when an activable is used.
//
//   {"id": "adrenaline_speed", "type": "SpeedUpEffectSO"}
//   {"id": "frag", "type": "GrenadeEffectSO", "grenadeTemplate": "Grenade"}
//
// With v = the row's value and d = its duration, both scaled by the item's level:
//   DamagesUp / FireRateUp / SpeedUp  multiply by v now, back to 1 after d seconds of game time
//   InfiniteAmmo / Invincible         on now, off after d seconds
//   Heal                              heals trunc(v) when the player has a health component
//   Grenade                           spawns the grenade, arms it with trunc(v) damage, throws it
// Timed effects do not stack: a second use overwrites the value, and the end of any running
// run restores the neutral value even while a later one still runs.
#include "game/items/ItemData.h"

#include <memory>
#include <string>

namespace horde {

class IItemEffectTarget;
class ItemRuntime;

struct EffectContext {
    IItemEffectTarget* player = nullptr;
    ItemRuntime* runtime = nullptr;
    EffectPerRarity effectPerRarity;

    int Level() const;
    float Value() const { return effectPerRarity.ValueAt(Level()); }
    float Duration() const { return effectPerRarity.DurationAt(Level()); }
};

class ItemEffectSO {
public:
    virtual ~ItemEffectSO() = default;
    std::string id;
    // Does nothing without a player.
    virtual void Execute(const EffectContext& context) const = 0;
    virtual const char* TypeName() const = 0;
};

class DamagesUpEffectSO : public ItemEffectSO {
public:
    void Execute(const EffectContext& context) const override;
    const char* TypeName() const override { return "DamagesUpEffectSO"; }
};
class FireRateUpEffectSO : public ItemEffectSO {
public:
    void Execute(const EffectContext& context) const override;
    const char* TypeName() const override { return "FireRateUpEffectSO"; }
};
class SpeedUpEffectSO : public ItemEffectSO {
public:
    void Execute(const EffectContext& context) const override;
    const char* TypeName() const override { return "SpeedUpEffectSO"; }
};
class InfiniteAmmoEffectSO : public ItemEffectSO {
public:
    void Execute(const EffectContext& context) const override;
    const char* TypeName() const override { return "InfiniteAmmoEffectSO"; }
};
class InvincibleEffectSO : public ItemEffectSO {
public:
    void Execute(const EffectContext& context) const override;
    const char* TypeName() const override { return "InvincibleEffectSO"; }
};
class HealEffectSO : public ItemEffectSO {
public:
    void Execute(const EffectContext& context) const override;
    const char* TypeName() const override { return "HealEffectSO"; }
};
class GrenadeEffectSO : public ItemEffectSO {
public:
    std::string grenadeTemplate;
    void Execute(const EffectContext& context) const override;
    const char* TypeName() const override { return "GrenadeEffectSO"; }
};

// Builds an effect from its authored JSON ({"id", "type", ...}); null, with errors, for an
// unknown or missing type.
std::unique_ptr<ItemEffectSO> LoadItemEffect(const engine::data::Json& j, const std::string& file,
                                             const std::string& path, engine::data::LoadErrors& errors);

} // namespace horde

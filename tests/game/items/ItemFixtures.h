#pragma once
// Small item fixtures: four rarities, a player stand-in that records what effects and perks do
// to it, and helpers to build items in code.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/items/IItemEffectTarget.h"
#include "game/items/ItemData.h"
#include "game/items/ItemEffectSO.h"

#include <memory>
#include <string>
#include <vector>

namespace horde::test {

inline RarityDefinition Rarity(const std::string& id, const std::string& name) {
    RarityDefinition r;
    r.id = id;
    r.rarityName = name;
    return r;
}

// References made with Ref hold the addresses of these members, so the instance has to outlive the
// items built from it.
struct Rarities {
    RarityDefinition common = Rarity("rarity_common", "Common");
    RarityDefinition rare = Rarity("rarity_rare", "Rare");
    RarityDefinition epic = Rarity("rarity_epic", "Epic");
    RarityDefinition legendary = Rarity("rarity_legendary", "Legendary");
};

// Fills in the id and the record pointer together, so the reference works without a lookup. The
// record is borrowed, not copied.
inline RarityRef Ref(const RarityDefinition& r) {
    RarityRef ref;
    ref.id = r.id;
    ref.record = &r;
    return ref;
}

inline engine::data::RecordRef<ItemEffectSO> Ref(const ItemEffectSO& e) {
    engine::data::RecordRef<ItemEffectSO> ref;
    ref.id = e.id;
    ref.record = &e;
    return ref;
}

// The player as effects and perks see it.
class FakePlayer : public engine::Component, public IItemEffectTarget, public IPerkTarget {
public:
    float damages = 1.0f, fireRate = 1.0f, speed = 1.0f;
    bool infiniteAmmo = false, invincible = false;
    // Kept apart from the timed factors, so a boost that returns to 1.0 does not wipe out a perk.
    float perkDamage = 1.0f, perkFireRate = 1.0f;
    bool withHealth = true;
    std::vector<std::string> spawned;
    std::vector<int> armedWith;
    int throws = 0;

    // Assigns rather than multiplies, so the field shows the last factor sent: 1.5 followed by 2.0
    // reads 2.0, not 3.0, and sending 1.0 restores neutral. The next two methods work alike.
    void MultiplyDamages(float f) override { damages = f; }
    void MultiplyFireRate(float f) override { fireRate = f; }
    void MultiplySpeed(float f) override { speed = f; }
    void SetInfiniteAmmo(bool on) override { infiniteAmmo = on; }
    void SetInvincible(bool on) override { invincible = on; }
    // With withHealth off this returns null although the component stays on the object, which lets
    // a test play a player without health.
    VARN::Damageable::Damageable* HealthComponent() override {
        return withHealth ? GetComponent<VARN::Damageable::Damageable>() : nullptr;
    }
    // The new object becomes a child of the player and carries the requested name, so tests can
    // find it below the player.
    engine::GameObject* SpawnThrowable(const std::string& name) override {
        spawned.push_back(name);
        return scene().CreateObject(name, &gameObject());
    }
    void SetupThrowable(engine::GameObject&, int damages) override { armedWith.push_back(damages); }
    void ThrowGrenade() override { ++throws; }
    // Timed sequences run on the player component itself and therefore end when the player is
    // destroyed.
    engine::Component& EffectRunner() override { return *this; }

    // A raise also heals by the same amount, while a cut only clamps. With 60 of 100 HP, +25 gives
    // 85 of 125; with 100 of 100, -25 gives 75 of 75. Needs a Damageable on the same object.
    void AddMaxHealth(int delta) override {
        auto* d = GetComponent<VARN::Damageable::Damageable>();
        // Read before the maximum changes, so the result does not depend on what SetInitHp does to
        // the current HP.
        const int hp = d->CurrentHp();
        d->SetInitHp(d->InitHp() + delta);
        d->SetCurrentHp(std::min(d->InitHp(), std::max(1, hp + std::max(delta, 0))));
    }
    void SetPerkMultipliers(float damage, float rate) override {
        perkDamage = damage;
        perkFireRate = rate;
    }
    // What the player would fire with: perks compose with timed boosts.
    float EffectiveDamage() const { return perkDamage * damages; }
};

// Puts the Damageable on the same object because HealthComponent and AddMaxHealth look for it
// there. The scene owns the player, and the returned pointer is borrowed.
inline FakePlayer* MakePlayer(engine::Scene& scene, int hp = 100) {
    engine::GameObject* go = scene.CreateObject("Player");
    go->AddComponent<VARN::Damageable::Damageable>(hp);
    return go->AddComponent<FakePlayer>();
}

// Steps the scene for `seconds` of game time at 100 frames per second.
inline void RunSeconds(engine::Scene& scene, double seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it, a product that lands just under a whole
    // number, as 4.1 * 100 can, would lose a frame.
    const int frames = static_cast<int>(seconds * 100.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        // The step is subject to the clock's time scale: at 0.5, asking for 6 s moves game time by
        // 3 s.
        scene.Frame(0.01);
    }
}

inline std::unique_ptr<WeaponData> MakeWeapon(const std::string& id, std::vector<WeaponStats> rows) {
    auto w = std::make_unique<WeaponData>();
    w->id = id;
    w->itemID = id;
    w->displayName = id;
    w->statsPerRarity = std::move(rows);
    return w;
}

// Writes a single stat row, for the given rarity. The effect rows carry rarities of their own and
// may differ from it.
inline std::unique_ptr<ActivableData> MakeActivable(const std::string& id, const RarityDefinition& rarity,
                                                    float cooldown, std::vector<EffectPerRarity> effects) {
    auto a = std::make_unique<ActivableData>();
    a->id = id;
    a->itemID = id;
    a->displayName = id;
    a->statsPerRarity = {ActivableStat{Ref(rarity), cooldown, 0.0f}};
    a->effects = std::move(effects);
    return a;
}

inline EffectPerRarity Row(const ItemEffectSO& e, const RarityDefinition& r, float value, float duration,
                           float valuePerLevel = 0.0f, float durationPerLevel = 0.0f) {
    EffectPerRarity row;
    row.effect = Ref(e);
    row.rarity = Ref(r);
    row.effectValue = value;
    row.effectDuration = duration;
    row.valueAddPerLevel = valuePerLevel;
    row.durationAddPerLevel = durationPerLevel;
    return row;
}

inline std::unique_ptr<PerkData> MakePerk(const std::string& id, std::vector<StatModifier> mods) {
    auto p = std::make_unique<PerkData>();
    p->id = id;
    p->itemID = id;
    p->displayName = id;
    p->modifiers = std::move(mods);
    return p;
}

} // namespace horde::test

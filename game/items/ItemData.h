#pragma once
// Authored items: one record per kind of item, with per-rarity rows that an item's level scales.
//
//   const WeaponData& w = ...;
//   int dps = w.CalculateDPS(&epic, 2);                       // first row when no row is "Epic"
//   const ActivableStat& s = medkit.GetActivableStats(&rare); // first match, else first row
//   float v = ScaleByLevel(10.0f, 0.5f, 2);                   // 20: b + b * k * L
//
// Every record names itself by `id` (the asset name, used in loot keys and references) and
// `itemID` (the stable identifier shown to code and saves). `category` is rewritten by the kind.
// References to rarities and effects are by asset id; the item catalog resolves them.
#include "engine/data/TemplateRefs.h"
#include "game/items/ItemCategory.h"
#include "game/items/RarityDefinition.h"

#include <string>
#include <vector>

namespace horde {

class ItemEffectSO;

// b(L) = b + b * k * L, in float.
inline float ScaleByLevel(float base, float perLevel, int level) {
    return base + base * perLevel * static_cast<float>(level);
}
// The same, truncated toward zero; values beyond the int range saturate instead of overflowing.
int ScaleByLevelInt(float base, float perLevel, int level);
// Truncation toward zero with saturation (NaN gives 0).
int TruncToInt(float value);

using RarityRef = engine::data::RecordRef<RarityDefinition>;

struct ItemData {
    virtual ~ItemData() = default;

    std::string id;
    std::string itemID = "new_item";
    std::string displayName = "New Item";
    std::string description;
    std::string icon;
    std::string lootObject; // pickup template showing this item in the world
    ItemCategory category = ItemCategory::Weapon;

    virtual ItemCategory Kind() const = 0;
};
template <class V> void visit(ItemData& r, V& v) {
    v("id", r.id);
    v("itemID", r.itemID);
    v("displayName", r.displayName);
    v("description", r.description);
    v("icon", r.icon);
    v("lootObject", r.lootObject);
}

struct WeaponStats {
    RarityRef rarity;
    int projectilesPerShoot = 1;
    int damage = 10;            // per projectile at level 0
    float damageMultiplier = 0; // growth of damage per level
    float fireRate = 5;         // shots per second
    int magazineSize = 20;
    float distance = 30;
    float reloadTime = 2;
};
template <class V> void visit(WeaponStats& r, V& v) {
    v("rarity", r.rarity);
    v("projectilesPerShoot", r.projectilesPerShoot);
    v("damage", r.damage);
    v("damageMultiplier", r.damageMultiplier);
    v("fireRate", r.fireRate);
    v("magazineSize", r.magazineSize);
    v("distance", r.distance);
    v("reloadTime", r.reloadTime);
}

struct WeaponData : ItemData {
    WeaponData() { category = ItemCategory::Weapon; }
    std::vector<WeaponStats> statsPerRarity{WeaponStats{}};

    ItemCategory Kind() const override { return ItemCategory::Weapon; }
    // The first row of that rarity (what the weapon configures itself from); the first row when
    // none matches; null when there is no row at all.
    const WeaponStats* FirstStatsFor(const RarityDefinition* rarity) const;
    // The last row of that rarity, else the first; null when there is no row.
    const WeaponStats* LastStatsFor(const RarityDefinition* rarity) const;
    // Sustained damage per second over magazine and reload; 0 with no row or a row that cannot
    // fire (rate or time not positive).
    int CalculateDPS(const RarityDefinition* rarity, int level) const;
};
template <class V> void visit(WeaponData& r, V& v) {
    visit(static_cast<ItemData&>(r), v);
    v("statsPerRarity", r.statsPerRarity);
}

struct ActivableStat {
    RarityRef rarity;
    float cooldown = 15;
    float cooldownAddByLevel = 0; // carried for authors; no rule reads it
};
template <class V> void visit(ActivableStat& r, V& v) {
    v("rarity", r.rarity);
    v("cooldown", r.cooldown);
    v("cooldownAddByLevel", r.cooldownAddByLevel);
}

struct EffectPerRarity {
    engine::data::RecordRef<ItemEffectSO> effect;
    RarityRef rarity;
    float effectValue = 0;
    float valueAddPerLevel = 0;
    float effectDuration = 0;
    float durationAddPerLevel = 0;

    float ValueAt(int level) const { return ScaleByLevel(effectValue, valueAddPerLevel, level); }
    float DurationAt(int level) const { return ScaleByLevel(effectDuration, durationAddPerLevel, level); }
};
template <class V> void visit(EffectPerRarity& r, V& v) {
    v("effect", r.effect);
    v("rarity", r.rarity);
    v("effectValue", r.effectValue);
    v("valueAddPerLevel", r.valueAddPerLevel);
    v("effectDuration", r.effectDuration);
    v("durationAddPerLevel", r.durationAddPerLevel);
}

struct ActivableData : ItemData {
    ActivableData() { category = ItemCategory::Activable; }
    std::vector<ActivableStat> statsPerRarity{ActivableStat{}};
    std::vector<EffectPerRarity> effects;

    ItemCategory Kind() const override { return ItemCategory::Activable; }
    // The first row of that rarity, else the first row; a default row when there is none.
    const ActivableStat& GetActivableStats(const RarityDefinition* rarity) const;
};
template <class V> void visit(ActivableData& r, V& v) {
    visit(static_cast<ItemData&>(r), v);
    v("statsPerRarity", r.statsPerRarity);
    v("effects", r.effects);
}

struct StatModifier {
    PlayerStat stat = PlayerStat::Damage;
    float value = 0;
};
template <class V> void visit(StatModifier& r, V& v) {
    v("stat", r.stat);
    v("value", r.value);
}

struct PerkData : ItemData {
    PerkData() { category = ItemCategory::Perk; }
    std::vector<StatModifier> modifiers;

    ItemCategory Kind() const override { return ItemCategory::Perk; }
};
template <class V> void visit(PerkData& r, V& v) {
    visit(static_cast<ItemData&>(r), v);
    v("modifiers", r.modifiers);
}

} // namespace horde

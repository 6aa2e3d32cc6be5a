/*
 * Works out item numbers from the authored per-rarity rows. Row lookups point into the item's own
 * vector and fall back to its first row, so a result holds only while that vector is unchanged.
 * Float results pass through TruncToInt on their way to int.
 */
#include "game/items/ItemData.h"

#include <cmath>
#include <limits>

namespace horde {

int TruncToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Casting a float outside the int range is undefined behaviour, so both limits are tested
    // before the cast.
    constexpr float kMax = 2147483520.0f; // largest float below 2^31
    if (value >= kMax) {
        return std::numeric_limits<int>::max();
    }
    if (value <= -kMax) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

int ScaleByLevelInt(float base, float perLevel, int level) {
    return TruncToInt(ScaleByLevel(base, perLevel, level));
}

const WeaponStats* WeaponData::FirstStatsFor(const RarityDefinition* rarity) const {
    if (statsPerRarity.empty()) {
        return nullptr;
    }
    for (const WeaponStats& s : statsPerRarity) {
        if (SameRarity(s.rarity.get(), rarity)) {
            return &s;
        }
    }
    return &statsPerRarity.front();
}

const WeaponStats* WeaponData::LastStatsFor(const RarityDefinition* rarity) const {
    if (statsPerRarity.empty()) {
        return nullptr;
    }
    const WeaponStats* found = nullptr;
    for (const WeaponStats& s : statsPerRarity) {
        if (SameRarity(s.rarity.get(), rarity)) {
            found = &s;
        }
    }
    return found ? found : &statsPerRarity.front();
}

int WeaponData::CalculateDPS(const RarityDefinition* rarity, int level) const {
    const WeaponStats* s = LastStatsFor(rarity);
    if (s == nullptr || !(s->fireRate > 0.0f)) {
        return 0;
    }
    const float damage = static_cast<float>(s->damage);
    // Damage 10, multiplier 0.5 and level 2 give 0.5 * 2 * 10 + 10 = 20.
    const int perProjectile = TruncToInt(s->damageMultiplier * static_cast<float>(level) * damage + damage);
    const float emptyTime = static_cast<float>(s->magazineSize) / s->fireRate;
    const float cycle = s->reloadTime + emptyTime;
    if (!(cycle > 0.0f)) {
        return 0;
    }
    // Widened before multiplying, so several projectiles times a saturated damage cannot overflow
    // int.
    const long long perShot = static_cast<long long>(s->projectilesPerShoot) * perProjectile;
    // One magazine's damage over emptying plus reload: 20 rounds at 5 per second last 4 s, so 20
    // damage per shot and a 2 s reload give 4 * 100 / 6, cut to 66.
    return TruncToInt(emptyTime * (s->fireRate * static_cast<float>(perShot)) / cycle);
}

const ActivableStat& ActivableData::GetActivableStats(const RarityDefinition* rarity) const {
    // Static, because the caller receives a reference that must outlive this call.
    static const ActivableStat kNone{};
    if (statsPerRarity.empty()) {
        return kNone;
    }
    for (const ActivableStat& s : statsPerRarity) {
        if (SameRarity(s.rarity.get(), rarity)) {
            return s;
        }
    }
    return statsPerRarity.front();
}

} // namespace horde

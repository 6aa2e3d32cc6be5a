#pragma once
// The statistics a weapon reads from its item: one row per rarity, and the item's own rarity
// and level. The item model builds this from its weapon item data; content and tests can
// author it directly.
//
//   WeaponItemConf conf{.itemName = "rifle", .rarity = "Rare", .level = 2, .statsPerRarity = {...}};
//   weapon->InitFromItemData(conf);
//
// Values are taken as authored; the weapon replaces unusable ones (a rate of fire, magazine,
// range or reload time that is zero, negative or NaN) by its defaults with one warning naming
// the item.
#include <string>
#include <vector>

namespace horde {

// One per-rarity row of a weapon item.
struct WeaponStatsConf {
    std::string rarity = "Common"; // rarity name this row applies to
    int projectilesPerShoot = 1;   // bullets per shot
    int damage = 10;               // per bullet at level 0
    float damageMultiplier = 0.0f; // damage growth per level
    float fireRate = 3.0f;         // shots per second
    int magazineSize = 10;         // rounds
    float distance = 20.0f;        // firing (enemy detection) range, metres
    float reloadTime = 1.0f;       // seconds for a full reload
};
template <class V> void visit(WeaponStatsConf& r, V& v) {
    v("rarity", r.rarity);
    v("projectilesPerShoot", r.projectilesPerShoot);
    v("damage", r.damage);
    v("damageMultiplier", r.damageMultiplier);
    v("fireRate", r.fireRate);
    v("magazineSize", r.magazineSize);
    v("distance", r.distance);
    v("reloadTime", r.reloadTime);
}

// A weapon item as the weapon sees it.
struct WeaponItemConf {
    std::string itemName; // for messages
    std::string rarity = "Common";
    int level = 0; // 0-based
    std::vector<WeaponStatsConf> statsPerRarity;
};
template <class V> void visit(WeaponItemConf& r, V& v) {
    v("itemName", r.itemName);
    v("rarity", r.rarity);
    v("level", r.level);
    v("statsPerRarity", r.statsPerRarity);
}

// The row for `rarity`: the first with that name, else the first row; null when there is none.
const WeaponStatsConf* FindWeaponStats(const WeaponItemConf& item, const std::string& rarity);

} // namespace horde

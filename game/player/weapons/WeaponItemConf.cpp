/*
 * Looks up a weapon item's statistics row by exact, case-sensitive rarity name.
 */
#include "game/player/weapons/WeaponItemConf.h"

namespace horde {

const WeaponStatsConf* FindWeaponStats(const WeaponItemConf& item, const std::string& rarity) {
    for (const WeaponStatsConf& s : item.statsPerRarity) {
        if (s.rarity == rarity) {
            return &s;
        }
    }
    // Points into the item's own vector, so the item must outlive the result.
    return item.statsPerRarity.empty() ? nullptr : &item.statsPerRarity.front();
}

} // namespace horde

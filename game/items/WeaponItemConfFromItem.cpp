#include "game/items/WeaponItemConfFromItem.h"

namespace horde {

WeaponItemConf WeaponItemConfFromItem(const ItemDef& def) {
    WeaponItemConf conf;
    const auto* data = dynamic_cast<const WeaponData*>(def.Data());
    if (data == nullptr) {
        return conf;
    }
    conf.itemName = data->itemID;
    // No rarity matches no row by name, so the weapon takes the first row, as the item does.
    conf.rarity = def.Rarity() ? def.Rarity()->rarityName : std::string{};
    conf.level = def.level;
    for (const WeaponStats& s : data->statsPerRarity) {
        WeaponStatsConf row;
        row.rarity = s.rarity.get() ? s.rarity->rarityName : std::string{};
        row.projectilesPerShoot = s.projectilesPerShoot;
        row.damage = s.damage;
        row.damageMultiplier = s.damageMultiplier;
        row.fireRate = s.fireRate;
        row.magazineSize = s.magazineSize;
        row.distance = s.distance;
        row.reloadTime = s.reloadTime;
        conf.statsPerRarity.push_back(row);
    }
    return conf;
}

} // namespace horde

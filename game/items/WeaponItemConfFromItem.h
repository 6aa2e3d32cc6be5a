#pragma once
// The weapon's view of a weapon item: the rows of its weapon data by rarity name, the item's
// rarity and level.
//
//   WeaponItemConf conf = WeaponItemConfFromItem(runtime->itemDef);
//   weapon->InitFromItemData(conf);
//
// An item that is not a weapon gives a conf without rows (the weapon keeps its own values).
#include "game/items/ItemDef.h"
#include "game/player/weapons/WeaponItemConf.h"

namespace horde {

WeaponItemConf WeaponItemConfFromItem(const ItemDef& def);

} // namespace horde

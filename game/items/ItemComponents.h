#pragma once
// The item and loot component types that templates may name:
//
//   LootSpawner          "table" (a loot table id)
//   LootObject           "containerRarityFx", "socketItem" (object paths), "itemTemplate" (a name)
//   Chest, ExplosiveDamageable, ShootingRange   (registered with the level's components)
//   Damageable           "initHp", "canBeDamaged"   (unless registered already)
//   Explosion            its blast fields           (unless registered already)
//
//   RegisterItemComponents(registry);
#include "engine/data/ComponentRegistry.h"

namespace horde {

void RegisterItemComponents(engine::data::ComponentRegistry& registry);

} // namespace horde

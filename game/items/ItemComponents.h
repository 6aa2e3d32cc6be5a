#pragma once
// The item, loot and prop component types that templates may name:
//
//   LootSpawner          "table" (a loot table id)
//   LootObject           "containerRarityFx", "socketItem" (object paths), "itemTemplate" (a name)
//   Chest                (registered with the level's components)
//   ExplosiveDamageable  "explosion", "damageable" (component paths; this object's when empty)
//   ShootingRange        "spawnPoints" (object paths), "zombieTemplates" (zombie template names,
//                        resolved against the scene's ZombieTemplates when built)
//   Damageable           "initHp", "canBeDamaged"   (unless registered already)
//   Explosion            its blast fields           (unless registered already)
//
//   RegisterItemComponents(registry);
#include "engine/data/ComponentRegistry.h"

namespace horde {

void RegisterItemComponents(engine::data::ComponentRegistry& registry);

} // namespace horde

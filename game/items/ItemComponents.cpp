#include "game/items/ItemComponents.h"

#include "game/health/Damageable.h"
#include "game/items/LootObject.h"
#include "game/items/LootSpawner.h"
#include "game/items/PickupGlow.h"
#include "game/player/projectiles/Explosion.h"

namespace horde {

void RegisterItemComponents(engine::data::ComponentRegistry& registry) {
    registry.Register<LootSpawner>("LootSpawner");
    registry.Register<LootObject>("LootObject");
    registry.Register<PickupGlow>("PickupGlow");
    if (!registry.Has("Damageable")) {
        registry.Register<VARN::Damageable::Damageable>("Damageable");
    }
    if (!registry.Has("Explosion")) {
        registry.Register<Explosion>("Explosion");
    }
}

} // namespace horde

/*
 * Fills a component registry with the item, loot and prop types that templates can name.
 * ShootingRange brings its own reading function, which turns authored object paths and zombie
 * names into live references; the other types need only their class and name. The last two are
 * added only when the registry lacks them, so a registration made before this call stands.
 */
#include "game/items/ItemComponents.h"

#include "engine/log/Log.h"
#include "game/items/LootObject.h"
#include "game/items/LootSpawner.h"
#include "game/level/ExplosiveDamageable.h"
#include "game/level/ShootingRange.h"
#include "game/player/projectiles/Explosion.h"
#include "game/zombies/Damageable.h"
#include "game/zombies/ZombieTemplates.h"

#include <string>
#include <vector>

namespace horde {

void RegisterItemComponents(engine::data::ComponentRegistry& registry) {
    registry.Register<LootSpawner>("LootSpawner");
    registry.Register<LootObject>("LootObject");
    registry.Register<ExplosiveDamageable>("ExplosiveDamageable");
    registry.Register<ShootingRange>("ShootingRange", [](ShootingRange& range, engine::data::Reader& v) {
        std::vector<engine::data::ObjectRef> points;
        std::vector<std::string> zombies;
        v("spawnPoints", points);
        v("zombieTemplates", zombies);
        range.spawnPoints.clear();
        for (const auto& p : points) {
            // An empty reference is dropped, so the range can end up with fewer spawn points than
            // were authored.
            if (p) {
                range.spawnPoints.push_back(p.target);
            }
        }
        // Zombie kinds resolve against the scene's zombie templates when the range is built;
        // loading the template alone (no scene yet) only checks the fields' shapes.
        range.zombieTemplates.clear();
        const ZombieTemplates* templates = ZombieTemplates::Instance();
        for (const std::string& name : zombies) {
            if (templates == nullptr) {
                continue;
            }
            // An unknown name costs only its own entry and a warning; a name listed twice is added
            // twice.
            if (const auto* t = templates->Find(name)) {
                range.zombieTemplates.push_back(t->handle());
            } else {
                engine::Log::Warning("ShootingRange: unknown zombie template " + name);
            }
        }
    });
    if (!registry.Has("Damageable")) {
        registry.Register<VARN::Damageable::Damageable>("Damageable");
    }
    if (!registry.Has("Explosion")) {
        registry.Register<Explosion>("Explosion");
    }
}

} // namespace horde

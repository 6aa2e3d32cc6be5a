/*
 * Links a zone to the collider on its own object, replacing any earlier link.
 */
#include "game/zombies/spawning/ZombieSpawnZone.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace horde {

void ZombieSpawnZone::Reset() {
    zone = engine::Handle<engine::Collider>::From(GetComponent<engine::Collider>());
}

} // namespace horde

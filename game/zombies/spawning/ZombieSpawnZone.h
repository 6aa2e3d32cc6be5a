#pragma once
// A spawn zone: a volume of a level section where zombies may appear. The volume is the
// collider on the same object (`zone`); the spawner's world answers geometry questions about it
// (SpawnWorld.h).
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/zombies/spawning/ZombieSpawnTypes.h"

#include <string>

namespace horde {

class ZombieSpawnZone : public engine::Component {
public:
    float density = 1.0f; // relative weight for the weighted selector
    std::string zoneId;   // matched by the ByCustomId filter (exact, case-sensitive)
    ZombieSpawnZoneType type = ZombieSpawnZoneType::Default;
    engine::Handle<engine::Collider> zone; // the volume; the collider on this object when unset

    // Fills `zone` with the collider found on the same object (the authoring tool's reset).
    void Reset();
};

} // namespace horde

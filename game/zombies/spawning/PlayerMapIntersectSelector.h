#pragma once
// Up to 20 candidates on the ring around the player; accepts the first inside a zone, within
// maxDistanceFromArenaCenter of the arena (3-D distance of the height-0 candidate) and on valid
// ground.
#include "game/zombies/spawning/IZoneSelector.h"

namespace horde {

class PlayerMapIntersectSelector : public ZoneSelectorBase {
public:
    using ZoneSelectorBase::ZoneSelectorBase;
    bool TryGetSpawnPoint(glm::vec3& position) override;
};

} // namespace horde

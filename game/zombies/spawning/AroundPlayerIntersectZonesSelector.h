#pragma once
// Up to 15 candidates on the ring around the player (distance in [min, max], angle from the
// orientation bias, height 0); accepts the first inside a zone and on valid ground. A ground
// point exactly at the world origin is logged as "INVALID SPAWN POINT ZOMBIE" but still used.
// The arena transform plays no part.
#include "game/zombies/spawning/IZoneSelector.h"

namespace horde {

class AroundPlayerIntersectZonesSelector : public ZoneSelectorBase {
public:
    using ZoneSelectorBase::ZoneSelectorBase;
    bool TryGetSpawnPoint(glm::vec3& position) override;
};

} // namespace horde

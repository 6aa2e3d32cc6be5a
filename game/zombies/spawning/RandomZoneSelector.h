#pragma once
// Up to 10 tries: a zone picked uniformly, then up to 10 points in its bounding box within
// [min, max] distance of the player and on valid ground (at most 100 candidates per call).
#include "game/zombies/spawning/IZoneSelector.h"

namespace horde {

class RandomZoneSelector : public ZoneSelectorBase {
public:
    using ZoneSelectorBase::ZoneSelectorBase;
    bool TryGetSpawnPoint(glm::vec3& position) override;

protected:
    bool IsPointValid(const glm::vec3& p, glm::vec3& ground) override;
};

} // namespace horde

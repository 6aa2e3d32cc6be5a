#pragma once
// Picks one zone by `density` with its own generator, then up to 10 points in that zone's
// bounding box that lie within [min, max] distance of the player, within
// maxDistanceFromArenaCenter of the arena and on valid ground. A failed zone is not replaced by
// another in the same call. Every density 0 picks the first zone.
#include "game/zombies/spawning/IZoneSelector.h"

namespace horde {

class WeightedZoneSelector : public ZoneSelectorBase {
public:
    // The own generator is seeded from `rng`, so a run stays reproducible from its seed.
    WeightedZoneSelector(const ISpawnWorld& world, VARN::Toolkit::Random& rng);
    bool TryGetSpawnPoint(glm::vec3& position) override;

    // Index in the zone list that a draw of u in [0, 1) picks (-1 for an empty list).
    int PickZone(double u) const;

protected:
    bool IsPointValid(const glm::vec3& p, glm::vec3& ground) override;

private:
    VARN::Toolkit::Random own_;
};

} // namespace horde

/*
 * Makes one density-weighted zone draw per call and then looks for a point in that zone alone.
 * Zone draws come from own_, so after the single seeding draw in the constructor they do not shift
 * the sequence of the generator passed in.
 */
#include "game/zombies/spawning/WeightedZoneSelector.h"

#include "game/zombies/spawning/ZombieSpawnZone.h"

namespace horde {

WeightedZoneSelector::WeightedZoneSelector(const ISpawnWorld& world, VARN::Toolkit::Random& rng)
    : ZoneSelectorBase(world, rng), own_(rng.NextUInt32()) {}

// Walks the list until the running density reaches u times the total. Densities 1, 3, 2 with u =
// 0.5 give a threshold of 3; the sums run 1, 4, so index 1 is picked.
int WeightedZoneSelector::PickZone(double u) const {
    if (zones_.empty()) {
        return -1;
    }
    // A destroyed zone keeps its slot with no weight so the indices stay those of the list.
    double total = 0.0;
    for (const auto& h : zones_) {
        if (const ZombieSpawnZone* z = h.Get()) {
            total += z->density;
        }
    }
    const float threshold = static_cast<float>(u * total);
    float running = 0.0f;
    for (size_t i = 0; i < zones_.size(); ++i) {
        if (const ZombieSpawnZone* z = zones_[i].Get()) {
            running += z->density;
        }
        // A threshold of 0 stops at slot 0 even when its zone is destroyed; the caller's null
        // check covers that.
        if (threshold <= running) {
            return static_cast<int>(i);
        }
    }
    // Reached when float rounding leaves the running sum just under the threshold.
    return static_cast<int>(zones_.size()) - 1;
}

bool WeightedZoneSelector::TryGetSpawnPoint(glm::vec3& position) {
    position = glm::vec3(0.0f);
    glm::vec3 player;
    if (config_ == nullptr || zones_.empty() || !PlayerPosition(player)) {
        return false;
    }
    // The index cannot be -1 here, because an empty list was turned away above.
    const int index = PickZone(own_.NextDouble());
    const ZombieSpawnZone* zone = zones_[static_cast<size_t>(index)].Get();
    if (zone == nullptr) {
        return false;
    }
    return TryGetPointInZone(*zone, position);
}

bool WeightedZoneSelector::IsPointValid(const glm::vec3& p, glm::vec3& ground) {
    glm::vec3 player;
    if (!PlayerPosition(player)) {
        return false;
    }
    const float r = glm::length(p - player);
    if (r < config_->minDistanceFromPlayer || r > config_->maxDistanceFromPlayer) {
        return false;
    }
    if (glm::length(p - ArenaPosition()) > config_->maxDistanceFromArenaCenter) {
        return false;
    }
    return GroundTest(p, ground);
}

} // namespace horde

/*
 * Draws zones with replacement until one yields a point, so a zone may be tried more than once and
 * its density has no influence. The distance and ground rules sit in IsPointValid.
 */
#include "game/zombies/spawning/RandomZoneSelector.h"

#include "game/zombies/spawning/ZombieSpawnZone.h"

namespace horde {

bool RandomZoneSelector::TryGetSpawnPoint(glm::vec3& position) {
    position = glm::vec3(0.0f);
    glm::vec3 player;
    if (config_ == nullptr || zones_.empty() || !PlayerPosition(player)) {
        return false;
    }
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int index = rng_.Next(static_cast<int>(zones_.size()));
        const ZombieSpawnZone* zone = zones_[static_cast<size_t>(index)].Get();
        if (zone != nullptr && TryGetPointInZone(*zone, position)) {
            return true;
        }
    }
    // The tries were handed position by reference, so it is zeroed again to give a failure one
    // fixed result.
    position = glm::vec3(0.0f);
    return false;
}

bool RandomZoneSelector::IsPointValid(const glm::vec3& p, glm::vec3& ground) {
    glm::vec3 player;
    if (!PlayerPosition(player)) {
        return false;
    }
    // Full 3D distance, so height counts too; both limits are inclusive.
    const float r = glm::length(p - player);
    if (r < config_->minDistanceFromPlayer || r > config_->maxDistanceFromPlayer) {
        return false;
    }
    return GroundTest(p, ground);
}

} // namespace horde

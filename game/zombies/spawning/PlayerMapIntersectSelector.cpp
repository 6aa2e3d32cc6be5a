/*
 * Searches the ring around the player like its sibling, but also limits the distance from the
 * arena.
 */
#include "game/zombies/spawning/PlayerMapIntersectSelector.h"

namespace horde {

bool PlayerMapIntersectSelector::TryGetSpawnPoint(glm::vec3& position) {
    position = glm::vec3(0.0f);
    glm::vec3 player;
    if (config_ == nullptr || !PlayerPosition(player)) {
        return false;
    }
    for (int attempt = 0; attempt < 20; ++attempt) {
        const glm::vec3 candidate = RingCandidate(player);
        if (!InsideAnyZone(candidate)) {
            continue;
        }
        // Height counts: with a limit of 50 and the arena at height 30, a candidate may be at most
        // 40 away horizontally.
        if (glm::length(candidate - ArenaPosition()) > config_->maxDistanceFromArenaCenter) {
            continue;
        }
        glm::vec3 ground;
        if (GroundTest(candidate, ground)) {
            position = ground;
            return true;
        }
    }
    return false;
}

} // namespace horde

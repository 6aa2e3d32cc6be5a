/*
 * Draws ring candidates around the player and returns the ground point of the first one that
 * passes.
 */
#include "game/zombies/spawning/AroundPlayerIntersectZonesSelector.h"

#include "engine/log/Log.h"

namespace horde {

bool AroundPlayerIntersectZonesSelector::TryGetSpawnPoint(glm::vec3& position) {
    position = glm::vec3(0.0f);
    glm::vec3 player;
    if (config_ == nullptr || !PlayerPosition(player)) {
        return false;
    }
    for (int attempt = 0; attempt < 15; ++attempt) {
        const glm::vec3 candidate = RingCandidate(player);
        glm::vec3 ground;
        // The zone test comes first, so a candidate outside the zones costs no ground cast.
        if (!InsideAnyZone(candidate) || !GroundTest(candidate, ground)) {
            continue;
        }
        // Compares the squared length, so it catches points within 0.00001 of the origin.
        if (glm::dot(ground, ground) < 1e-10f) {
            engine::Log::Warning("INVALID SPAWN POINT ZOMBIE");
        }
        position = ground;
        return true;
    }
    return false;
}

} // namespace horde

/*
 * Checks a spawn config for values that block or distort spawning, and supplies its name for
 * messages. The checks are independent, so one config can yield several messages, and no value is
 * corrected here.
 */
#include "game/zombies/spawning/ZombieSpawnConfig.h"

#include <cmath>

namespace horde {

std::vector<std::string> ValidateSpawnConfig(const ZombieSpawnConfig& c) {
    std::vector<std::string> out;
    if (c.initialSpawn < 0) {
        out.push_back("initialSpawn is negative; no initial burst");
    }
    if (c.maxAliveZombies <= 0) {
        out.push_back("maxAliveZombies is not positive; no timed spawn will happen");
    }
    // The negated comparison is also true for NaN, which a plain cooldown < 0 would let through;
    // the distance and radius checks below use the same form.
    if (!(c.cooldown >= 0.0f)) {
        out.push_back("cooldown is negative or not a number");
    }
    if (c.groundMask == 0) {
        out.push_back("groundMask is empty; no ground is valid for a spawn point");
    }
    if (!(c.minDistanceFromPlayer <= c.maxDistanceFromPlayer)) {
        out.push_back("minDistanceFromPlayer exceeds maxDistanceFromPlayer; no point is at a valid distance");
    }
    if (!(c.teleportRadius > 0.0f)) {
        out.push_back("teleportRadius is not positive; stragglers are not teleported");
    }
    // A radius of 0 passes, while an infinite or NaN start height is reported.
    if (!(c.checkGroundRadius >= 0.0f) || !std::isfinite(c.checkGroundStartY)) {
        out.push_back("the ground check has a negative radius or a non-finite start height");
    }
    return out;
}

std::string SpawnConfigLabel(const ZombieSpawnConfig& config) {
    return config.name.empty() ? std::string("<unnamed spawn config>") : config.name;
}

} // namespace horde

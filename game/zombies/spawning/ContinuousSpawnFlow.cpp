/*
 * Starts the flow; the common set-up must precede the burst, which uses the selector created
 * there.
 */
#include "game/zombies/spawning/ContinuousSpawnFlow.h"

namespace horde {

void ContinuousSpawnFlow::Initialize(IZombieSpawnHost& spawner, int /*totalZombieCountIgnored*/,
                                     const ZombieSpawnConfig& config) {
    InitializeCommon(spawner, config);
    Burst(config.initialSpawn);
}

} // namespace horde

#pragma once
// Spawns an initial burst of initialSpawn attempts, then one zombie per cooldown while fewer
// than maxAliveZombies are alive, for as long as the wave lasts (its goal ends it).
#include "game/zombies/spawning/IZombieSpawnFlow.h"

namespace horde {

class ContinuousSpawnFlow : public SpawnFlowBase {
public:
    // The count is not used: the flow never runs out.
    void Initialize(IZombieSpawnHost& spawner, int totalZombieCountIgnored,
                    const ZombieSpawnConfig& config) override;
    void Tick() override { TryTimedSpawn(); }
    void Reset() override { ResetTimer(); }
};

} // namespace horde

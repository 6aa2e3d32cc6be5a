#pragma once
// Spawns an initial burst of min(total, initialSpawn) attempts, then `total` further zombies
// one by one. The burst does not count towards `total`, so a wave of 15 with a burst of 20 can
// create up to 30. Exhausted once `spawnedCount` reaches `totalToSpawn`; a draw that creates
// nothing is not counted. A negative total counts as 0.
#include "game/zombies/spawning/IZombieSpawnFlow.h"

namespace horde {

class FixedCountSpawnFlow : public SpawnFlowBase {
public:
    void Initialize(IZombieSpawnHost& spawner, int totalZombieCount,
                    const ZombieSpawnConfig& config) override;
    void Tick() override;
    void Reset() override;

    int totalToSpawn() const { return totalToSpawn_; }
    int spawnedCount() const { return spawnedCount_; }
    bool Exhausted() const { return spawnedCount_ >= totalToSpawn_; }

private:
    int totalToSpawn_ = 0;
    int spawnedCount_ = 0;
};

} // namespace horde

/*
 * Counts successful timed spawns against a fixed total and stops spawning once it is reached.
 */
#include "game/zombies/spawning/FixedCountSpawnFlow.h"

#include <algorithm>

namespace horde {

void FixedCountSpawnFlow::Initialize(IZombieSpawnHost& spawner, int totalZombieCount,
                                     const ZombieSpawnConfig& config) {
    totalToSpawn_ = std::max(0, totalZombieCount);
    spawnedCount_ = 0;
    InitializeCommon(spawner, config);
    // Not tallied: with a total of 5 and initialSpawn 8, up to 5 appear now and 5 more through
    // Tick.
    Burst(std::min(totalToSpawn_, config.initialSpawn));
}

void FixedCountSpawnFlow::Tick() {
    if (spawnedCount_ >= totalToSpawn_) {
        return;
    }
    if (TryTimedSpawn()) {
        ++spawnedCount_;
    }
}

void FixedCountSpawnFlow::Reset() {
    ResetTimer();
    spawnedCount_ = 0;
}

} // namespace horde

#include "game/zombies/spawning/IZombieSpawnFlow.h"

namespace horde {

void SpawnFlowBase::InitializeCommon(IZombieSpawnHost& spawner, const ZombieSpawnConfig& config) {
    spawner_ = &spawner;
    config_ = &config;
    ResetTimer();
    zoneSelector_ = spawner.CreateZoneSelector(config);
    zoneSelector_->Initialize(spawner.GetApplicableZones(), spawner.PlayerTransform(),
                              spawner.ArenaTransform(), &config);
}

void SpawnFlowBase::ResetTimer() {
    lastSpawnTime_ = -static_cast<double>(config_ ? config_->cooldown : 0.0f);
}

void SpawnFlowBase::Burst(int attempts) {
    for (int i = 0; i < attempts; ++i) {
        glm::vec3 point;
        if (zoneSelector_->TryGetSpawnPoint(point)) {
            spawner_->SpawnOneZombie(point);
        }
    }
}

bool SpawnFlowBase::TryTimedSpawn() {
    if (spawner_ == nullptr || !zoneSelector_) {
        return false;
    }
    const double now = spawner_->GameTime();
    if (now - lastSpawnTime_ < static_cast<double>(config_->cooldown)) {
        return false;
    }
    if (spawner_->CurrentAliveCount() >= config_->maxAliveZombies) {
        return false;
    }
    glm::vec3 point;
    if (!zoneSelector_->TryGetSpawnPoint(point)) {
        return false;
    }
    // A draw that yields no template still waits a cooldown before the next try, so a wave
    // without usable templates does not search for points every frame.
    lastSpawnTime_ = now;
    return spawner_->SpawnOneZombie(point);
}

} // namespace horde

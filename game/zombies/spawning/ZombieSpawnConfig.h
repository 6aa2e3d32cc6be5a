#pragma once
// Spawner settings of a wave: a read-only asset shared by the waves that use it.
//
// A freshly made record carries the defaults below; authored assets set their own. An empty
// `groundMask` accepts no ground at all, so every authored asset must set it.
// `ValidateSpawnConfig` reports the values that cannot spawn anything (see the .cpp).
#include "game/zombies/spawning/ZombieSpawnTypes.h"
#include "game/zombies/spawning/ZombieWeight.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace horde {

struct ZombieSpawnConfig {
    // Name of the asset, used in configuration warnings; not part of the spawning rules.
    std::string name;

    ZoneSelectionMode zoneMode = ZoneSelectionMode::WeightedZone;
    ZoneSelectionFilterType filterType = ZoneSelectionFilterType::All;
    std::string requiredZoneId;
    ZombieSpawnZoneType requiredZoneType = ZombieSpawnZoneType::Default;
    int32_t initialSpawn = 20;
    float minDistanceFromPlayer = 5.0f;
    float maxDistanceFromPlayer = 20.0f;
    float maxDistanceFromArenaCenter = 50.0f;
    PlayerOrientationBias orientationBias = PlayerOrientationBias::None;
    glm::vec3 orientationWeights{1.0f, 1.0f, 1.0f}; // front, sides, back
    float cooldown = 1.0f;                          // game seconds between two timed spawns
    int32_t maxAliveZombies = 10;
    uint32_t groundMask = 0; // layer bits
    float checkGroundRadius = 0.5f;
    float checkGroundStartY = 5.0f;
    float teleportRadius = 50.0f;
};

template <class V> void visit(ZombieSpawnConfig& r, V& v) {
    v("name", r.name);
    v("zoneMode", r.zoneMode);
    v("filterType", r.filterType);
    v("requiredZoneId", r.requiredZoneId);
    v("requiredZoneType", r.requiredZoneType);
    v("initialSpawn", r.initialSpawn);
    v("minDistanceFromPlayer", r.minDistanceFromPlayer);
    v("maxDistanceFromPlayer", r.maxDistanceFromPlayer);
    v("maxDistanceFromArenaCenter", r.maxDistanceFromArenaCenter);
    v("orientationBias", r.orientationBias);
    v("orientationWeights", r.orientationWeights);
    v("cooldown", r.cooldown);
    v("maxAliveZombies", r.maxAliveZombies);
    v("groundMask", r.groundMask);
    v("checkGroundRadius", r.checkGroundRadius);
    v("checkGroundStartY", r.checkGroundStartY);
    v("teleportRadius", r.teleportRadius);
}

// Problems of a configuration that make it spawn nothing or behave oddly, one plain sentence
// each (empty when the record is usable). The spawner logs them as warnings naming the asset.
std::vector<std::string> ValidateSpawnConfig(const ZombieSpawnConfig& config);

// The asset's name for messages ("<unnamed spawn config>" when it has none).
std::string SpawnConfigLabel(const ZombieSpawnConfig& config);

} // namespace horde

#pragma once
// Spawner settings of a wave and the weighted zombie templates it draws from.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <utility>

namespace horde {

enum class ZombieSpawnFlowType { None = 0, FixedCount = 1, Continuous = 2 };
constexpr auto EnumEntries(ZombieSpawnFlowType) {
    return std::array{std::pair{ZombieSpawnFlowType::None, "None"},
                      std::pair{ZombieSpawnFlowType::FixedCount, "FixedCount"},
                      std::pair{ZombieSpawnFlowType::Continuous, "Continuous"}};
}

enum class ZoneSelectionMode {
    WeightedZone = 0,
    RandomZone = 1,
    AroundPlayerIntersectZones = 2,
    PlayerMapIntersect = 3
};
constexpr auto EnumEntries(ZoneSelectionMode) {
    return std::array{std::pair{ZoneSelectionMode::WeightedZone, "WeightedZone"},
                      std::pair{ZoneSelectionMode::RandomZone, "RandomZone"},
                      std::pair{ZoneSelectionMode::AroundPlayerIntersectZones, "AroundPlayerIntersectZones"},
                      std::pair{ZoneSelectionMode::PlayerMapIntersect, "PlayerMapIntersect"}};
}

// The fields the spawner reads; the zone filters and ground test join with the selectors.
struct ZombieSpawnConfig {
    ZoneSelectionMode zoneMode = ZoneSelectionMode::WeightedZone;
    int initialSpawn = 20;
    float minDistanceFromPlayer = 5.0f;
    float maxDistanceFromPlayer = 20.0f;
    float maxDistanceFromArenaCenter = 50.0f;
    glm::vec3 orientationWeights{1.0f, 1.0f, 1.0f};
    float cooldown = 1.0f;
    int maxAliveZombies = 10;
    float checkGroundRadius = 0.5f;
    float checkGroundStartY = 5.0f;
    float teleportRadius = 50.0f;
};
template <class V> void visit(ZombieSpawnConfig& r, V& v) {
    v("zoneMode", r.zoneMode);
    v("initialSpawn", r.initialSpawn);
    v("minDistanceFromPlayer", r.minDistanceFromPlayer);
    v("maxDistanceFromPlayer", r.maxDistanceFromPlayer);
    v("maxDistanceFromArenaCenter", r.maxDistanceFromArenaCenter);
    v("orientationWeights", r.orientationWeights);
    v("cooldown", r.cooldown);
    v("maxAliveZombies", r.maxAliveZombies);
    v("checkGroundRadius", r.checkGroundRadius);
    v("checkGroundStartY", r.checkGroundStartY);
    v("teleportRadius", r.teleportRadius);
}

struct ZombieWeight {
    std::string zombieTemplate; // template name
    float weight = 1.0f;
};
template <class V> void visit(ZombieWeight& r, V& v) {
    v("zombieTemplate", r.zombieTemplate);
    v("weight", r.weight);
}

} // namespace horde

#pragma once
// Enumerations of the zombie spawner's settings. Stored as 32-bit ints in authored data; the
// content may also name them ("Continuous", "ByType"...).
#include <array>
#include <cstdint>
#include <utility>

namespace horde {

// Pacing strategy of a wave's spawning.
enum class ZombieSpawnFlowType : int32_t { None = 0, FixedCount = 1, Continuous = 2 };

// Which zone selector a flow creates.
enum class ZoneSelectionMode : int32_t {
    WeightedZone = 0,
    RandomZone = 1,
    AroundPlayerIntersectZones = 2,
    PlayerMapIntersect = 3,
};

// Which spawn zones of the scene a selector may use.
enum class ZoneSelectionFilterType : int32_t { All = 0, ByType = 1, ByCustomId = 2 };

// Angular sector (fixed in world space) of the ring selectors' candidates.
enum class PlayerOrientationBias : int32_t { None = 0, Front = 1, Back = 2, Sides = 3, CustomWeights = 4 };

enum class ZombieSpawnZoneType : int32_t { Default = 0, BossOnly = 1, EventZone = 2 };

constexpr auto EnumEntries(ZombieSpawnFlowType) {
    return std::array{std::pair{ZombieSpawnFlowType::None, "None"},
                      std::pair{ZombieSpawnFlowType::FixedCount, "FixedCount"},
                      std::pair{ZombieSpawnFlowType::Continuous, "Continuous"}};
}
constexpr auto EnumEntries(ZoneSelectionMode) {
    return std::array{std::pair{ZoneSelectionMode::WeightedZone, "WeightedZone"},
                      std::pair{ZoneSelectionMode::RandomZone, "RandomZone"},
                      std::pair{ZoneSelectionMode::AroundPlayerIntersectZones, "AroundPlayerIntersectZones"},
                      std::pair{ZoneSelectionMode::PlayerMapIntersect, "PlayerMapIntersect"}};
}
constexpr auto EnumEntries(ZoneSelectionFilterType) {
    return std::array{std::pair{ZoneSelectionFilterType::All, "All"},
                      std::pair{ZoneSelectionFilterType::ByType, "ByType"},
                      std::pair{ZoneSelectionFilterType::ByCustomId, "ByCustomId"}};
}
constexpr auto EnumEntries(PlayerOrientationBias) {
    return std::array{
        std::pair{PlayerOrientationBias::None, "None"}, std::pair{PlayerOrientationBias::Front, "Front"},
        std::pair{PlayerOrientationBias::Back, "Back"}, std::pair{PlayerOrientationBias::Sides, "Sides"},
        std::pair{PlayerOrientationBias::CustomWeights, "CustomWeights"}};
}
constexpr auto EnumEntries(ZombieSpawnZoneType) {
    return std::array{std::pair{ZombieSpawnZoneType::Default, "Default"},
                      std::pair{ZombieSpawnZoneType::BossOnly, "BossOnly"},
                      std::pair{ZombieSpawnZoneType::EventZone, "EventZone"}};
}

} // namespace horde

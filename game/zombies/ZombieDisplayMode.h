#pragma once
// What a zombie shows, from what its culling reports and how recently it was hit.
//
//   Full       animator on (while alive), LOD group on, skinned renderers, body parts detect
//              collisions, moan plays. Forced while dead and for forceDefaultModeDuration after
//              a hit, whatever the culling says.
//   Hidden     animator and LOD group off, renderers hidden, body parts stop detecting.
//   StaticFar  renderers switch to a baked static snapshot; the animator runs until the
//              snapshot is ready, body parts stop detecting, moan stops.
#include <array>
#include <cstdint>
#include <utility>

namespace horde {

// What the zombie's culling reports: not seen, seen nearer than farDist, seen beyond it.
enum class CullingState : int32_t { HIDDEN = 0, VISIBLE_NEAR = 1, VISIBLE_FAR = 2 };
constexpr auto EnumEntries(CullingState) {
    return std::array{std::pair{CullingState::HIDDEN, "HIDDEN"},
                      std::pair{CullingState::VISIBLE_NEAR, "VISIBLE_NEAR"},
                      std::pair{CullingState::VISIBLE_FAR, "VISIBLE_FAR"}};
}

enum class ZombieDisplayMode : int32_t { Full = 0, Hidden = 1, StaticFar = 2 };

// `now` and `lastHitTime` in game seconds; a lastHitTime of the lowest float means never hit.
inline bool FullModeForced(bool dead, double now, double lastHitTime, float forceDefaultModeDuration) {
    return dead || now - lastHitTime < static_cast<double>(forceDefaultModeDuration);
}

inline ZombieDisplayMode ChooseDisplayMode(bool dead, double now, double lastHitTime,
                                           float forceDefaultModeDuration, CullingState state) {
    if (FullModeForced(dead, now, lastHitTime, forceDefaultModeDuration)) {
        return ZombieDisplayMode::Full;
    }
    switch (state) {
    case CullingState::HIDDEN:
        return ZombieDisplayMode::Hidden;
    case CullingState::VISIBLE_FAR:
        return ZombieDisplayMode::StaticFar;
    case CullingState::VISIBLE_NEAR:
    default:
        return ZombieDisplayMode::Full;
    }
}

} // namespace horde

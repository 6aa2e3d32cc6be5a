#pragma once
// Saved UTC timestamps: 100-nanosecond ticks counted from 1 January of year 1.
#include <cstdint>

namespace horde::IdleTime {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
// Seconds from 0001-01-01 to 1970-01-01.
inline constexpr int64_t kUnixEpochSeconds = 62'135'596'800;
// The last tick of 9999-12-31.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

inline constexpr int64_t TicksFromUnixSeconds(int64_t unixSeconds) {
    return (unixSeconds + kUnixEpochSeconds) * kTicksPerSecond;
}
inline constexpr bool IsValidTicks(int64_t ticks) {
    return ticks >= 0 && ticks <= kMaxTicks;
}

} // namespace horde::IdleTime

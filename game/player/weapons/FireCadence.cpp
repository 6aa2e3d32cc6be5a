#include "game/player/weapons/FireCadence.h"

#include <cmath>
#include <limits>

namespace horde {

float FireCadence::Interval(float roundsPerMinute, float multiplier) {
    if (!(roundsPerMinute > 0.0f) || !(multiplier > 0.0f) || !std::isfinite(roundsPerMinute) ||
        !std::isfinite(multiplier)) {
        return std::numeric_limits<float>::infinity();
    }
    return 60.0f / roundsPerMinute / multiplier;
}

bool FireCadence::Ready(float now, float interval) const {
    return now - lastShotTime_ > interval;
}

void FireCadence::Shot(float now, float interval, float frameTime) {
    // Still firing: keep to the schedule so frame boundaries do not stretch the interval. A shot
    // later than that was held back by something else and starts a new schedule.
    const float scheduled = lastShotTime_ + interval;
    const float late = now - scheduled;
    const bool onSchedule = std::isfinite(interval) && late < interval && late <= frameTime + 1e-4f;
    lastShotTime_ = onSchedule ? scheduled : now;
}

} // namespace horde

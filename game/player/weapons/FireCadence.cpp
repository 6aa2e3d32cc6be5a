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

void FireCadence::Shot(float now, float interval) {
    // Still firing: keep to the schedule so frame boundaries do not stretch the interval.
    const float scheduled = lastShotTime_ + interval;
    lastShotTime_ = (std::isfinite(interval) && now - scheduled < interval) ? scheduled : now;
}

} // namespace horde

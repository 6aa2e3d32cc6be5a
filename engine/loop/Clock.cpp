#include "engine/loop/Clock.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Clock::Advance(double realDelta) {
    if (!std::isfinite(realDelta) || realDelta < 0.0) {
        realDelta = 0.0;
    }
    realDelta = std::min(realDelta, static_cast<double>(maxDeltaTime_));
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    unscaledTime_ += realDelta;
    double scaled = realDelta * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;

    accumulator_ += scaled;
    // A tiny epsilon keeps exact multiples (1/60 frames at 1/60 steps) from losing a step to rounding.
    const double step = fixedDeltaTime_;
    int steps = static_cast<int>(std::floor((accumulator_ + 1e-9) / step));
    if (steps > maxStepsPerFrame_) {
        steps = maxStepsPerFrame_;
        accumulator_ = 0.0;
    } else {
        accumulator_ -= steps * step;
        if (accumulator_ < 0.0) {
            accumulator_ = 0.0;
        }
    }
    return steps;
}

void Clock::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("Clock: refused time scale that is negative or not a number");
        return;
    }
    timeScale_ = scale;
}

void Clock::SetFixedDeltaTime(float step) {
    if (!std::isfinite(step) || step <= 0.0f) {
        Log::Warning("Clock: refused fixed step that is not positive");
        return;
    }
    fixedDeltaTime_ = step;
}

} // namespace engine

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
    // The step is a float (1/60 rounds up), so a frame of exactly one step falls a hair short.
    // A tolerance of a ten-thousandth of a step keeps such frames from losing a step, and taking
    // the step then clamps the accumulator at 0, so the rounding never builds up over frames.
    const double step = fixedDeltaTime_;
    int steps = static_cast<int>(std::floor(accumulator_ / step + 1e-4));
    if (steps > maxStepsPerFrame_) {
        // Drop the whole steps beyond the cap but keep the fraction, so the step phase stays.
        accumulator_ -= steps * step;
        steps = maxStepsPerFrame_;
        if (accumulator_ < 0.0) {
            accumulator_ = 0.0;
        }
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

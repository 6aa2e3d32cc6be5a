/*
 * Converts between an accumulated amount and a position on a list of steps. Evaluate walks
 * forward, subtracting one step after another; GetStepCumul and GetStepNoCumul go the other way,
 * from a step index to an amount. Past the end of the list all three grow the last step by
 * infiniteStepsMultiplier.
 */
#include "game/core/DataCurve.h"

#include <cmath>

namespace horde {
namespace {
// Beyond this many steps the answer no longer changes visibly; it also stops an infinite amount
// or a multiplier of 1 from walking forever.
constexpr int kMaxSteps = 1000000;
} // namespace

float DataCurve::Evaluate(float xIn) const {
    if (std::isnan(xIn)) {
        return 0.0f;
    }
    double x = xIn;
    double step = 0.0;
    const int count = static_cast<int>(steps.size());
    for (int i = 0;; ++i) {
        if (i < count) {
            step = steps[static_cast<size_t>(i)];
        } else if (step > 0.0 && i < kMaxSteps) {
            // Multiplies the previous step, so growth compounds: with steps 10, 20 and multiplier
            // 2 the next ones are 40, then 80.
            step *= infiniteStepsMultiplier;
        } else {
            return static_cast<float>(i);
        }
        if (x < step) {
            // For an amount of 0 or more, x < step implies step > 0, so this never divides by
            // zero.
            return static_cast<float>(i + x / step);
        }
        x -= step;
    }
}

float DataCurve::GetStepCumul(int index) const {
    if (steps.empty() || index < 0) {
        return 0.0f;
    }
    const int count = static_cast<int>(steps.size());
    double sum = 0.0;
    const int last = index < count - 1 ? index : count - 1;
    for (int i = 0; i <= last; ++i) {
        sum += steps[static_cast<size_t>(i)];
    }
    double step = steps.back();
    // Runs once per step past the list: two steps and index 3 give two rounds, so 10 + 20 + 40 +
    // 80 = 150.
    for (int k = 0; k < index - count + 1; ++k) {
        step *= infiniteStepsMultiplier;
        sum += step;
    }
    return static_cast<float>(sum);
}

float DataCurve::GetStepNoCumul(int index) const {
    if (steps.empty() || index < 0) {
        return 0.0f;
    }
    const int count = static_cast<int>(steps.size());
    if (index < count) {
        return static_cast<float>(steps[static_cast<size_t>(index)]);
    }
    return static_cast<float>(steps.back() * std::pow(static_cast<double>(infiniteStepsMultiplier),
                                                      static_cast<double>(index - count + 1)));
}

} // namespace horde

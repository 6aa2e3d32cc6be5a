/*
 * Records haptic requests as a list of calls, after bringing their values into range.
 */
#include "engine/vibration/VibrationService.h"

#include <algorithm>

namespace engine::vibration {

namespace {
// Keeps the default marker of -1, which a plain clamp would turn into 1. Otherwise 0 becomes 1 and
// 300 becomes 255.
int ClampAmplitude(int a) {
    return a == kDefaultAmplitude ? a : std::clamp(a, 1, 255);
}
} // namespace

void NullVibrationService::OneShot(int64_t milliseconds, int amplitude) {
    VibrationCall c;
    c.kind = VibrationCall::Kind::OneShot;
    c.milliseconds = std::max<int64_t>(0, milliseconds);
    c.amplitude = hasAmplitude_ ? ClampAmplitude(amplitude) : kDefaultAmplitude;
    calls_.push_back(std::move(c));
}

void NullVibrationService::Waveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes,
                                    int repeat) {
    VibrationCall c;
    c.kind = VibrationCall::Kind::Waveform;
    for (int64_t t : timings) {
        c.timings.push_back(std::max<int64_t>(0, t));
        // Adds the corrected value, so timings of 50, -5 and 100 total 150.
        c.milliseconds += c.timings.back();
    }
    if (hasAmplitude_) {
        for (int a : amplitudes) {
            // Zero stays zero here, whereas OneShot raises it to 1.
            c.amplitudes.push_back(a == 0 ? 0 : ClampAmplitude(a));
        }
    }
    // An index outside the timings becomes -1, as does any index when they are empty.
    c.repeat = repeat >= 0 && repeat < static_cast<int>(timings.size()) ? repeat : -1;
    calls_.push_back(std::move(c));
}

void NullVibrationService::Cancel() {
    VibrationCall c;
    c.kind = VibrationCall::Kind::Cancel;
    calls_.push_back(std::move(c));
}

int NullVibrationService::CountOf(VibrationCall::Kind kind) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [kind](const VibrationCall& c) { return c.kind == kind; }));
}

} // namespace engine::vibration

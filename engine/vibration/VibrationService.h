#pragma once
// The device's haptics: one-shot vibrations, waveforms and cancel. The game's vibration manager
// decides when to vibrate and calls this; the window build gives it the device's service, tests
// and headless runs the null service, which records every call.
//
//   engine::vibration::NullVibrationService haptics;
//   haptics.OneShot(25, 64);
//   haptics.calls().back().milliseconds == 25;
#include <cstdint>
#include <string>
#include <vector>

namespace engine::vibration {

inline constexpr int kDefaultAmplitude = -1; // the device's default strength

class VibrationService {
public:
    virtual ~VibrationService() = default;
    // `amplitude` 1..255 or kDefaultAmplitude; devices without amplitude control ignore it.
    virtual void OneShot(int64_t milliseconds, int amplitude = kDefaultAmplitude) = 0;
    // Alternating off/on durations in ms; `repeat` is the index to loop from, -1 for none.
    virtual void Waveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes,
                          int repeat) = 0;
    virtual void Cancel() = 0;
    virtual bool HasVibrator() const = 0;
    virtual bool HasAmplitudeControl() const = 0;
};

struct VibrationCall {
    enum class Kind : uint8_t { OneShot, Waveform, Cancel } kind = Kind::OneShot;
    int64_t milliseconds = 0; // one-shots; the total of the timings for waveforms
    int amplitude = kDefaultAmplitude;
    std::vector<int64_t> timings;
    std::vector<int> amplitudes;
    int repeat = -1;
};

// Records what was asked; vibrates nothing. Out-of-range amplitudes are recorded clamped to
// 1..255 (kDefaultAmplitude kept), negative durations as 0.
class NullVibrationService : public VibrationService {
public:
    explicit NullVibrationService(bool hasVibrator = true, bool hasAmplitudeControl = true)
        : hasVibrator_(hasVibrator), hasAmplitude_(hasAmplitudeControl) {}

    void OneShot(int64_t milliseconds, int amplitude = kDefaultAmplitude) override;
    void Waveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes,
                  int repeat) override;
    void Cancel() override;
    bool HasVibrator() const override { return hasVibrator_; }
    bool HasAmplitudeControl() const override { return hasAmplitude_; }

    const std::vector<VibrationCall>& calls() const { return calls_; }
    int CountOf(VibrationCall::Kind kind) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<VibrationCall> calls_;
    bool hasVibrator_;
    bool hasAmplitude_;
};

} // namespace engine::vibration

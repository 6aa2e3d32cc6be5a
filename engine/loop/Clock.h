#pragma once
// Frame time: scaled and unscaled deltas, a global time scale and the fixed-step accumulator.
//
// The caller drives it: Advance(realDelta) once per frame returns how many fixed steps of
// `fixedDeltaTime` game seconds the frame holds. A time scale of 0 freezes game time (no fixed
// steps, scaled waits stand still) while unscaled time goes on. Real deltas above
// `maxDeltaTime` are clamped so a stall does not replay seconds of physics; at most
// `maxStepsPerFrame` steps run per frame and the rest of the backlog is dropped.
#include <cstdint>

namespace engine {

class Clock {
public:
    // Returns the number of fixed steps to run this frame.
    int Advance(double realDelta);

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    uint64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    // Negative or NaN scales are refused (kept as they were) with a warning.
    void SetTimeScale(float scale);

    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float step);
    int maxStepsPerFrame() const { return maxStepsPerFrame_; }
    void SetMaxStepsPerFrame(int steps) { maxStepsPerFrame_ = steps < 1 ? 1 : steps; }
    float maxDeltaTime() const { return maxDeltaTime_; }
    void SetMaxDeltaTime(float seconds) { maxDeltaTime_ = seconds > 0 ? seconds : maxDeltaTime_; }

    // Frame-rate request of the application (the window loop reads it; 0 = uncapped).
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 1.0f / 60.0f;
    double accumulator_ = 0.0;
    int maxStepsPerFrame_ = 8;
    float maxDeltaTime_ = 1.0f / 3.0f;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
};

} // namespace engine

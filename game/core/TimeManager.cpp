/*
 * Controls the scene clock's time scale and fixed step, either at once or through a ramp that runs
 * as a sequence. At most one ramp is tracked: starting a new one or returning to default time
 * stops the previous one. A direct SetBulletTime call does not stop a ramp, so the ramp overwrites
 * it on its next frame.
 */
#include "game/core/TimeManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace horde {

SmoothBulletTimeParam SanitizedBulletTime(const SmoothBulletTimeParam& p) {
    SmoothBulletTimeParam s = p;
    if (std::isnan(s.targetTimeScale)) {
        engine::Log::Warning("Bullet time: target time scale is NaN; using 1.");
        s.targetTimeScale = 1.0f;
    } else if (s.targetTimeScale < 0.0f) {
        engine::Log::Warning("Bullet time: negative target time scale " + std::to_string(s.targetTimeScale) +
                             " clamped to 0.");
        s.targetTimeScale = 0.0f;
    }
    // Written as a negated comparison so that NaN, which fails every comparison, is caught as
    // well.
    if (!(s.delay >= 0.0f) || !std::isfinite(s.delay)) {
        engine::Log::Warning("Bullet time: delay " + std::to_string(s.delay) + " is not usable; using 0.");
        s.delay = 0.0f;
    }
    if (!(s.duration > 0.0f) || !std::isfinite(s.duration)) {
        engine::Log::Warning("Bullet time: duration " + std::to_string(s.duration) +
                             " is not positive; the time scale jumps to its target.");
        // With a duration of 0 the ramp's loop never runs and only its final assignment takes
        // effect.
        s.duration = 0.0f;
    }
    for (const glm::vec2& k : s.curve.keys) {
        if (!(k.y >= 0.0f && k.y <= 1.0f)) {
            engine::Log::Warning("Bullet time: curve values leave 0..1; they are clamped.");
            // One warning per curve is enough; the keys stay unchanged here and the ramp clamps
            // each value it reads.
            break;
        }
    }
    return s;
}

void TimeManager::SetBulletTime(float timeScale) {
    if (std::isnan(timeScale)) {
        engine::Log::Warning("TimeManager: refused a NaN time scale.");
        return;
    }
    if (timeScale < 0.0f) {
        engine::Log::Warning("TimeManager: negative time scale " + std::to_string(timeScale) +
                             " clamped to 0.");
        timeScale = 0.0f;
    }
    engine::Clock& clock = scene().clock();
    clock.SetTimeScale(timeScale);
    // A scale of 0 leaves the fixed step at its last value, so the step itself never becomes 0
    // while time is frozen.
    if (timeScale != 0.0f) {
        // With a default step of 1/60 s and scale 0.2 the step is 1/300 s of game time, which
        // still makes 60 steps per real second.
        clock.SetFixedDeltaTime(defaultFixedTimestep * timeScale);
    }
}

void TimeManager::SetDefaultTime() {
    // The ramp has to stop first, or its next frame would replace the defaults set below.
    StopRamp();
    engine::Clock& clock = scene().clock();
    clock.SetTimeScale(defaultTimescale);
    clock.SetFixedDeltaTime(defaultFixedTimestep);
}

engine::SequenceId TimeManager::StartSmoothBulletTime(const SmoothBulletTimeParam& param) {
    StopRamp();
    ramp_ = StartSequence(SmoothBulletTimeRountine(param));
    return ramp_;
}

bool TimeManager::IsRampRunning() const {
    return ramp_ && scene().sequences().IsRunning(ramp_);
}

void TimeManager::StopRamp() {
    if (ramp_) {
        StopSequence(ramp_);
        ramp_ = {};
    }
}

// Takes the parameter by value because the coroutine outlives the call that started it.
engine::Task TimeManager::SmoothBulletTimeRountine(SmoothBulletTimeParam p) {
    p = SanitizedBulletTime(p);
    engine::Clock& clock = scene().clock();
    // Read before the delay, so a scale change made during the wait does not move the starting
    // point of the blend.
    const float from = clock.timeScale();
    if (p.delay > 0.0f) {
        co_await engine::WaitRealSeconds{p.delay};
    }
    // Measured in unscaled time; scaled time would stretch the ramp as it slows the game, and
    // stall it at scale 0.
    const double start = clock.unscaledTime();
    const double end = start + p.duration;
    while (clock.unscaledTime() < end) {
        const double u = (clock.unscaledTime() - start) / p.duration;
        const float c = p.curve.Evaluate(static_cast<float>(u));
        const float t = c >= 0.0f ? std::min(c, 1.0f) : 0.0f; // NaN reads as 0
        // Going from 1 to 0.2 with t = 0.5 gives 1 + 0.5 x (0.2 - 1) = 0.6.
        SetBulletTime(from + t * (p.targetTimeScale - from));
        co_await engine::NextFrame{};
    }
    // Sets the exact target whatever the curve's last value was, and is the only step when the
    // duration is 0.
    SetBulletTime(p.targetTimeScale);
}

} // namespace horde

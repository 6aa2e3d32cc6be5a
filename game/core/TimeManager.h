#pragma once
// Owns the global time scale: bullet-time ramps on real time, the victory freeze, and the way
// back to the authored defaults.
//
//   tm->SetBulletTime(0.3f);                      // scale 0.3, fixed step 0.3 x default
//   tm->StartSmoothBulletTime(def.bulletTimeEndWave);   // ramp, owned by the manager
//   co_await tm->SmoothBulletTimeRountine(param);       // or run it inside another sequence
//   tm->SetDefaultTime();                         // stops any ramp; default scale and step
//
// The scale stays where the last ramp left it until SetDefaultTime. It never becomes negative
// or NaN: bad values are clamped or refused with a warning.
#include "engine/sequence/Task.h"
#include "game/core/SmoothBulletTimeParam.h"
#include "game/toolkit/UniqueInstance.h"

namespace horde {

class TimeManager : public VARN::Toolkit::UniqueInstance<TimeManager> {
public:
    float defaultTimescale = 1.0f;
    float defaultFixedTimestep = 0.01f; // seconds of game time per physics step at scale 1

    // Sets the time scale; unless it is 0, the fixed step becomes defaultFixedTimestep x scale
    // (at 0 the step is left as it was). Negative scales clamp to 0, NaN is refused; both warn.
    void SetBulletTime(float timeScale);
    // Stops a running ramp; time scale = defaultTimescale, fixed step = defaultFixedTimestep.
    void SetDefaultTime();

    // The ramp as a sequence to start or await: remember the current scale, wait `delay` real
    // seconds, then each frame blend toward `targetTimeScale` by the curve (clamped to 0..1) at
    // the fraction of `duration` elapsed in real time, and end exactly on the target. Bad
    // parameters (a duration of 0 or less, a negative delay, a curve leaving 0..1, a negative
    // or NaN target) are corrected with a warning: a zero duration jumps to the target.
    engine::Task SmoothBulletTimeRountine(SmoothBulletTimeParam p);

    // Starts the ramp as this manager's own sequence, replacing a running one.
    engine::SequenceId StartSmoothBulletTime(const SmoothBulletTimeParam& param);
    bool IsRampRunning() const;
    void StopRamp();
    // Same as SetDefaultTime.
    void ResetTimeScale() { SetDefaultTime(); }
    // Same as SetBulletTime.
    void SetTimeScale(float scale) { SetBulletTime(scale); }

private:
    engine::SequenceId ramp_;
};

// Returns `p` with its bad values corrected, each correction logged as a warning.
SmoothBulletTimeParam SanitizedBulletTime(const SmoothBulletTimeParam& p);

} // namespace horde

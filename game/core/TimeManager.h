#pragma once
// Owns the global time scale: bullet-time ramps in real time, and the way back to normal.
//
//   SequenceId id = TimeManager::Instance()->StartSmoothBulletTime(param);
//   tm->IsRampRunning();     // until the ramp reached its end
//   tm->ResetTimeScale();    // stops any ramp, time scale 1
// A new ramp replaces the running one.
#include "engine/sequence/Task.h"
#include "game/core/SmoothBulletTimeParam.h"
#include "game/toolkit/UniqueInstance.h"

namespace horde {

class TimeManager : public VARN::Toolkit::UniqueInstance<TimeManager> {
public:
    engine::SequenceId StartSmoothBulletTime(const SmoothBulletTimeParam& param);
    bool IsRampRunning() const;
    void StopRamp();
    void ResetTimeScale();
    void SetTimeScale(float scale);

private:
    engine::Task Ramp(SmoothBulletTimeParam param);
    engine::SequenceId ramp_;
};

} // namespace horde

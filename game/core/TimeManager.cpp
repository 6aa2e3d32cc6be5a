#include "game/core/TimeManager.h"

#include "engine/scene/Scene.h"

#include <algorithm>

namespace horde {

engine::SequenceId TimeManager::StartSmoothBulletTime(const SmoothBulletTimeParam& param) {
    StopRamp();
    ramp_ = StartSequence(Ramp(param));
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

void TimeManager::ResetTimeScale() {
    StopRamp();
    SetTimeScale(1.0f);
}

void TimeManager::SetTimeScale(float scale) {
    scene().clock().SetTimeScale(scale);
}

engine::Task TimeManager::Ramp(SmoothBulletTimeParam param) {
    engine::Clock& clock = scene().clock();
    if (param.delay > 0.0f) {
        co_await engine::WaitRealSeconds{param.delay};
    }
    const float from = clock.timeScale();
    const double start = clock.unscaledTime();
    for (;;) {
        const double elapsed = clock.unscaledTime() - start;
        const float u =
            param.duration > 0.0f ? static_cast<float>(std::min(1.0, elapsed / param.duration)) : 1.0f;
        const float blend = std::clamp(param.curve.Evaluate(u), 0.0f, 1.0f);
        clock.SetTimeScale(std::max(0.0f, from + (param.targetTimeScale - from) * blend));
        if (u >= 1.0f) {
            break;
        }
        co_await engine::NextFrame{};
    }
}

} // namespace horde

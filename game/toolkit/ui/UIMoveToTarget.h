#pragma once
// A widget that flies to a target rectangle (coins flying into the coin counter), on real time.
//
// When enabled with `autoStart`, or on StartMove(): waits for the end of the frame, then
// `initialDelay` s, then moves for `animDuration` s: at t = elapsed / duration its position is
// start + (xCurve(t) * dx, yCurve(t) * dy), where (dx, dy) goes from where it started to the
// target's pivot. At the end it sits at the curves' value for t = 1, raises onMoveDone and,
// with `destroyOnEnd`, hands itself to `release` (the pool's release; unset: destroyed).
#include "engine/anim/Curve.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/Task.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace VARN::Toolkit::UI {

class UIMoveToTarget : public engine::Component {
public:
    engine::Handle<engine::ui::RectTransform> target;
    float initialDelay = 0.0f;
    float animDuration = 0.5f;
    engine::anim::Curve xCurve = engine::anim::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::anim::Curve yCurve = engine::anim::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool autoStart = true;
    bool destroyOnEnd = false;
    engine::Event<> onMoveDone;
    std::function<void(engine::GameObject&)> release;

    void OnEnable() override;
    void OnDisable() override;
    // (Re)starts the flight.
    void StartMove();
    bool moving() const { return moving_; }

private:
    engine::Task Move();
    engine::SequenceId sequence_{};
    bool moving_ = false;
};

} // namespace VARN::Toolkit::UI

/*
 * Runs the flight as one sequence: wait, measure the distance to the target once, then write
 * anchoredPosition each frame until the time is up. Since the distance is not measured again, a
 * target that moves during the flight is not followed. moving_ tells StartMove whether an earlier
 * sequence has to be stopped first.
 */
#include "game/toolkit/ui/UIMoveToTarget.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace VARN::Toolkit::UI {

void UIMoveToTarget::OnEnable() {
    if (autoStart) {
        StartMove();
    }
}

void UIMoveToTarget::OnDisable() {
    moving_ = false; // the scene stops the sequence with the object
}

void UIMoveToTarget::StartMove() {
    if (moving_) {
        // Two sequences running together would both write anchoredPosition.
        StopSequence(sequence_);
    }
    moving_ = true;
    sequence_ = StartSequence(Move());
}

engine::Task UIMoveToTarget::Move() {
    co_await engine::NextFrame();
    co_await engine::WaitRealSeconds(initialDelay);
    auto* self = GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* goal = target.Get();
    if (!self) {
        moving_ = false;
        co_return;
    }
    const glm::vec2 start = self->anchoredPosition;
    glm::vec2 distance{0.0f};
    if (goal) {
        // Both pivots in this element's parent space: the target may live elsewhere in the tree.
        const glm::vec2 goalPivot = engine::ui::Apply(
            goal->localToScreen(), glm::mix(goal->rect().min, goal->rect().max, goal->pivot));
        engine::ui::RectTransform* parent = self->parentRect();
        const glm::vec2 goalLocal =
            parent ? parent->ScreenToLocal(goalPivot) : self->ScreenToLocal(goalPivot);
        const glm::vec2 selfPivot = glm::mix(self->rect().min, self->rect().max, self->pivot);
        // A projection that cannot be inverted may give infinities or NaN. The distance then stays
        // zero, so the element keeps its place but still finishes and raises onMoveDone.
        if (std::isfinite(goalLocal.x) && std::isfinite(goalLocal.y)) {
            distance = goalLocal - selfPivot;
        }
    }
    const double begin = scene().clock().unscaledTime();
    if (animDuration > 0.0f) {
        for (;;) {
            // With a duration of 0.5 s, 0.125 s elapsed gives t = 0.25; linear curves and a
            // distance of (100, 40) then add (25, 10) to the start.
            const float t = static_cast<float>((scene().clock().unscaledTime() - begin) / animDuration);
            if (t >= 1.0f) {
                break;
            }
            self->anchoredPosition =
                start + glm::vec2(xCurve.Evaluate(t) * distance.x, yCurve.Evaluate(t) * distance.y);
            co_await engine::NextFrame();
        }
    }
    // The loop leaves before drawing t = 1, and a duration of zero or less skips it, so the end
    // position is set here.
    self->anchoredPosition =
        start + glm::vec2(xCurve.Evaluate(1.0f) * distance.x, yCurve.Evaluate(1.0f) * distance.y);
    // Cleared before the event, so a listener calling StartMove does not stop the sequence it is
    // being called from.
    moving_ = false;
    onMoveDone.Invoke();
    if (destroyOnEnd) {
        if (release) {
            release(gameObject());
        } else {
            scene().Destroy(&gameObject());
        }
    }
}

} // namespace VARN::Toolkit::UI

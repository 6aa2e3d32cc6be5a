/*
 * Runs the multiplier gauge and the prize value that reads it. While Started is set, the gauge
 * turns elapsed unscaled time into a back-and-forth phase, and from that phase come the
 * multiplier, the cursor's place and its rotation. The value component shows the result each
 * frame. A tap clears Started, which freezes the multiplier, and OnStop follows after the delay.
 */
#include "game/ui/widgets/UIGaugeMultiply.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace horde {

namespace {
// 0 -> 1 -> 0 ... over `period` seconds each way, as a fraction.
float PingPongPhase(double t, float period) {
    if (period <= 0.0f) {
        return 0.0f;
    }
    // One cycle is there and back: with period 2 and t = 3, the way back has reached 1, so the
    // phase is 0.5.
    const double cycle = std::fmod(std::max(t, 0.0), 2.0 * period);
    const double v = cycle <= period ? cycle : 2.0 * period - cycle;
    return static_cast<float>(v / period);
}
} // namespace

void UIGaugeMultiply::Setup() {
    if (Started) {
        return;
    }
    engine::ui::RectTransform* c = cursor.get();
    if (c) {
        // The rest rotation is read only once, since later the cursor may stand turned by a sweep.
        if (!hasRest_) {
            restRotation_ = c->rotation;
            hasRest_ = true;
        }
        c->rotation = restRotation_;
        p1_ = c->anchoredPosition;
    }
    p2_ = p1_ + glm::vec2(moveDelta);
    startTime_ = scene().clock().unscaledTime();
    MultiplierValue = valueMultiplyWithTime.Evaluate(0.0f);
}

void UIGaugeMultiply::Update() {
    if (Started) {
        StepTo(scene().clock().unscaledTime() - startTime_);
    }
}

// With the default curves and durations, 1.5 seconds gives u = 0.5: multiplier 3, cursor 200 units
// along.
void UIGaugeMultiply::StepTo(double seconds) {
    const float u = PingPongPhase(seconds, moveDuration);
    MultiplierValue = valueMultiplyWithTime.Evaluate(u);
    engine::ui::RectTransform* c = cursor.get();
    if (!c) {
        return;
    }
    c->anchoredPosition = p1_ + (p2_ - p1_) * std::clamp(moveCurve.Evaluate(u), 0.0f, 1.0f);
    // The rotation has its own duration, so it can run out of step with the movement.
    const float r = PingPongPhase(seconds, moveRotationDuration);
    c->rotation = restRotation_ + rotationDelta.z * std::clamp(moveCurve.Evaluate(r), 0.0f, 1.0f);
}

void UIValueForGaugeMultiply::Awake() {
    if (auto* b = button.get()) {
        subs_ += b->onClick.Subscribe([this] { ButtonTapped(); });
    }
}

int UIValueForGaugeMultiply::Multiplier() const {
    const UIGaugeMultiply* g = gaugeMultiply.get();
    // The fraction is cut, not rounded: 3.9 multiplies by 3. Without a gauge the value stays as it
    // is.
    return g ? static_cast<int>(std::trunc(g->MultiplierValue)) : 1;
}

void UIValueForGaugeMultiply::Setup(int64_t value) {
    initialValue = value;
    stopping_ = false;
    if (auto* g = gaugeMultiply.get()) {
        g->Setup();
    }
    if (auto* m = multiplier.get()) {
        m->Init(Multiplier());
    }
    if (auto* b = button.get()) {
        b->interactable = true;
    }
}

void UIValueForGaugeMultiply::StartGauge() {
    if (auto* g = gaugeMultiply.get()) {
        g->Started = true;
    }
}

void UIValueForGaugeMultiply::Update() {
    if (auto* c = counter.get()) {
        c->Init(GetCurrentValue());
    }
    if (auto* m = multiplier.get()) {
        m->Init(Multiplier());
    }
}

void UIValueForGaugeMultiply::ButtonTapped() {
    if (stopping_) {
        return; // a second tap while waiting does not raise OnStop again
    }
    // Stays set until the next Setup, so one Setup allows one stop.
    stopping_ = true;
    if (auto* g = gaugeMultiply.get()) {
        g->Started = false;
    }
    if (auto* b = button.get()) {
        b->interactable = false;
    }
    StartSequence(RaiseStop());
}

engine::Task UIValueForGaugeMultiply::RaiseStop() {
    // Real seconds, so the wait also ends while game time is frozen.
    co_await engine::WaitRealSeconds{delayStayMultiply};
    OnStop.Invoke(*this);
}

int64_t UIValueForGaugeMultiply::GetCurrentValue() const {
    return initialValue * Multiplier();
}

} // namespace horde

#pragma once
// The victory screen's multiplier gauge: a cursor sweeping back and forth over a scale, the
// multiplier read from where it stands; a tap stops it.
//
//   value->Setup(120);       // the coins to multiply; gauge at rest, button clickable
//   value->StartGauge();     // the cursor sweeps
//   value->ButtonTapped();   // stops; OnStop after delayStayMultiply real seconds
//   value->GetCurrentValue();// 120 x the multiplier's integer part
//
// The sweep runs on interface time: the victory screen freezes the game, and a gauge on game
// time would never move.
#include "engine/anim/Curve.h"
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace horde {

class UIGaugeMultiply : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::RectTransform> cursor;
    // Multiplier over the sweep's phase u in [0, 1].
    engine::anim::Curve valueMultiplyWithTime = engine::anim::Curve::Linear(0.0f, 1.0f, 1.0f, 5.0f);
    glm::vec3 moveDelta{400.0f, 0.0f, 0.0f};
    engine::anim::Curve moveCurve = engine::anim::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float moveDuration = 1.0f;
    float moveRotationDuration = 1.0f;
    glm::vec3 rotationDelta{0.0f}; // degrees; the canvas turns about z only
    bool Started = false;
    float MultiplierValue = 1.0f;

    // Back to the rest pose (ignored while sweeping).
    void Setup();
    void Update() override;
    // Moves the sweep to `seconds` after its start (Update passes the interface clock).
    void StepTo(double seconds);

private:
    double startTime_ = 0.0;
    glm::vec2 p1_{0.0f}, p2_{0.0f};
    float restRotation_ = 0.0f;
    bool hasRest_ = false;
};

template <class V> void visit(UIGaugeMultiply& r, V& v) {
    v("cursor", r.cursor);
    v("valueMultiplyWithTime", r.valueMultiplyWithTime);
    v("moveDelta", r.moveDelta);
    v("moveCurve", r.moveCurve);
    v("moveDuration", r.moveDuration);
    v("moveRotationDuration", r.moveRotationDuration);
    v("rotationDelta", r.rotationDelta);
}

class UIValueForGaugeMultiply : public engine::Component {
public:
    engine::Event<UIValueForGaugeMultiply&> OnStop;
    float delayStayMultiply = 0.4f;
    engine::data::ComponentRef<UIGaugeMultiply> gaugeMultiply;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> multiplier;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> counter;
    engine::data::ComponentRef<engine::ui::Button> button;
    int64_t initialValue = 0;

    void Awake() override;
    void Setup(int64_t value);
    void StartGauge();
    void ButtonTapped();
    int64_t GetCurrentValue() const;
    void Update() override;

private:
    int Multiplier() const;
    engine::Task RaiseStop();
    engine::SubscriptionBag subs_;
    bool stopping_ = false;
};

template <class V> void visit(UIValueForGaugeMultiply& r, V& v) {
    v("delayStayMultiply", r.delayStayMultiply);
    v("gaugeMultiply", r.gaugeMultiply);
    v("multiplier", r.multiplier);
    v("counter", r.counter);
    v("button", r.button);
}

} // namespace horde

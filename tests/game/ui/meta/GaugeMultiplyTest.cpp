/*
 * Checks a gauge whose cursor slides to and fro while a curve turns its progress into a
 * multiplier, and the value widget that multiplies a base amount by it. One test steps the gauge
 * to given times, the other runs scene frames with the game clock stopped. Both call Setup with
 * the base amount before StartGauge.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ui/widgets/UIGaugeMultiply.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

class GaugeMultiplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* go = scene.CreateObject("Gauge");
        cursor = scene.CreateObject("Cursor", go)->AddComponent<engine::ui::RectTransform>();
        cursor->anchoredPosition = {-200.0f, 0.0f};
        gauge = go->AddComponent<UIGaugeMultiply>();
        gauge->cursor.target = cursor->handle<engine::ui::RectTransform>();
        // The multiplier runs from 1 at the start to 5 after moveDuration, so a quarter of the way
        // gives 1 + 0.25 * 4 = 2.
        gauge->valueMultiplyWithTime = engine::anim::Curve::Linear(0.0f, 1.0f, 1.0f, 5.0f);
        gauge->moveDelta = {400.0f, 0.0f, 0.0f};
        gauge->moveDuration = 1.0f;
        value = go->AddComponent<UIValueForGaugeMultiply>();
        value->gaugeMultiply.target = gauge->handle<UIGaugeMultiply>();
    }
    engine::Scene scene;
    engine::ui::RectTransform* cursor = nullptr;
    UIGaugeMultiply* gauge = nullptr;
    UIValueForGaugeMultiply* value = nullptr;
};

TEST_F(GaugeMultiplyTest, TheCursorSweepsBackAndForthAndTheValueFollowsItsIntegerMultiplier) {
    value->Setup(120);
    EXPECT_EQ(value->GetCurrentValue(), 120);
    value->StartGauge();
    struct Step {
        double t;
        float x;
        int64_t value;
    };
    for (const Step& s : {Step{0.25, -100.0f, 240}, Step{0.5, 0.0f, 360}, Step{1.0, 200.0f, 600},
                          Step{1.5, 0.0f, 360}, Step{2.0, -200.0f, 120}}) {
        SCOPED_TRACE(s.t);
        // StepTo takes the time since the start, not an increment. After 1 s the motion reverses:
        // at 1.5 s the cursor is back at 0 and 120 * 3 gives 360.
        gauge->StepTo(s.t);
        EXPECT_NEAR(cursor->anchoredPosition.x, s.x, 1e-3);
        EXPECT_EQ(value->GetCurrentValue(), s.value);
    }
}

TEST_F(GaugeMultiplyTest, ATapStopsItAndReportsOnceAfterTheDelayEvenWithTheGameFrozen) {
    value->Setup(10);
    value->StartGauge();
    scene.clock().SetTimeScale(0.0f); // the victory screen freezes the game
    for (int i = 0; i < 30; ++i) {
        scene.Frame(1.0 / 60.0);
    }
    EXPECT_GT(gauge->MultiplierValue, 1.0f); // moved on interface time
    int stops = 0;
    int64_t reported = 0;
    engine::Subscription s = value->OnStop.Subscribe([&](UIValueForGaugeMultiply& v) {
        ++stops;
        reported = v.GetCurrentValue();
    });
    value->ButtonTapped();
    const float stoppedAt = gauge->MultiplierValue;
    value->ButtonTapped();
    // 20 frames are a third of a second, still within the delay; the 10 below make it half a
    // second, enough for the report.
    for (int i = 0; i < 20; ++i) {
        scene.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(stops, 0);
    EXPECT_FLOAT_EQ(gauge->MultiplierValue, stoppedAt);
    for (int i = 0; i < 10; ++i) {
        scene.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(stops, 1);
    // The cast drops the fraction before multiplying: stopped at 3.9, a base of 10 reports 30, not
    // 39.
    EXPECT_EQ(reported, 10 * static_cast<int64_t>(stoppedAt));
}

} // namespace
} // namespace horde

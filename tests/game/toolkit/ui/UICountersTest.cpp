/*
 * Steps a text counter and a fill gauge through time and checks the value shown at chosen moments.
 * The counter waits for a delay, then moves linearly from the value on screen to its target and
 * writes it to the label through an optional number formatter and format string. The gauge moves
 * at a speed instead, passing through whole levels, and drives both a rectangle's anchor and an
 * image's fill amount. Counter tests run scene frames, while gauge tests call `Step` directly.
 */
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"
#include "game/toolkit/ui/UIIncrementableGauge.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace VARN::Toolkit::UI;

struct CounterFixture : ::testing::Test {
    engine::Scene scene;
    engine::GameObject* go = scene.CreateObject("counter");
    engine::ui::Text* label = go->AddComponent<engine::ui::Text>();
    UIIncrementableCounter* counter = go->AddComponent<UIIncrementableCounter>();
    void Advance(double seconds) {
        // Sixteenths of a second add up exactly, so truncated counts do not depend on rounding.
        const int frames = static_cast<int>(std::lround(seconds * 16.0));
        // For example, 0.375 s is 6 frames of 1/16 s.
        for (int i = 0; i < frames; ++i) {
            scene.Frame(1.0 / 16.0);
        }
    }
};

TEST_F(CounterFixture, CountsAfterTheDelayAndRestartsFromTheShownValue) {
    counter->delay = 0.5f;
    counter->incDuration = 1.0f;
    scene.Frame(1.0 / 16.0);
    counter->Init(100);
    EXPECT_EQ(label->text, "100");
    counter->SetTargetValue(200);
    // 6 of the 8 frames that make up the delay.
    Advance(0.375);
    EXPECT_EQ(counter->currentValue(), 100) << "still inside the delay";
    Advance(0.625); // 0.5 s into the count
    EXPECT_EQ(counter->currentValue(), 150);
    // The count is halfway from 100 to 200, so the new one starts at the displayed 150, not at 100
    // or 200.
    counter->SetTargetValue(300); // restart from 150
    Advance(0.25);
    EXPECT_EQ(counter->currentValue(), 150) << "a new delay";
    // The exact value is 187.5, and the counter shows it truncated.
    Advance(0.5); // 0.25 s into the new count: 150 + 0.25 * 150
    EXPECT_EQ(counter->currentValue(), 187);
    Advance(1.0);
    EXPECT_EQ(counter->currentValue(), 300);
    EXPECT_EQ(label->text, "300");

    // Set twice inside the delay: the second change restarts from the shown value, untouched.
    counter->SetTargetValue(400);
    Advance(0.25);
    counter->SetTargetValue(500);
    EXPECT_EQ(counter->lastTargetChangeValue(), 300);
    // The second change also starts the delay afresh, so the 0.25 s already waited do not count.
    // Half a second of counting then gives 300 + 0.5 * 200 = 400.
    Advance(0.5 + 0.5); // delay, then half of 300 -> 500
    EXPECT_EQ(counter->currentValue(), 400);
}

TEST_F(CounterFixture, FormatsThroughTheFormatStringAndBigNumbers) {
    counter->strFormat = "{0}/10";
    counter->Init(7);
    EXPECT_EQ(label->text, "7/10");
    // Precision 2 and threshold 1000. The number is abbreviated first, and the result then takes
    // the place of `{0}`.
    counter->bigFormatterDef = BigNumberFormatterDef{true, {2, 1000}};
    counter->Init(1234567);
    EXPECT_EQ(label->text, "1.2M/10");
    // Without a format string the label holds the formatted number alone.
    counter->strFormat.clear();
    counter->Init(15300);
    EXPECT_EQ(label->text, "15K");
    counter->strFormat = "score_fmt";
    counter->localized = true;
    // The format string is now a key: it is looked up first, and the placeholder is filled in the
    // text that comes back.
    counter->localize = [](const std::string& key) {
        return key == "score_fmt" ? std::string("Score {0}") : key;
    };
    counter->bigFormatterDef.reset();
    counter->Init(42);
    EXPECT_EQ(label->text, "Score 42");
}

struct GaugeFixture : ::testing::Test {
    engine::Scene scene;
    engine::GameObject* go = scene.CreateObject("gauge");
    engine::ui::RectTransform* fill = go->AddComponent<engine::ui::RectTransform>();
    engine::ui::Image* image = go->AddComponent<engine::ui::Image>();
    UIIncrementableGauge* gauge = go->AddComponent<UIIncrementableGauge>();
    void SetUp() override {
        gauge->gaugeRect = fill->handle<engine::ui::RectTransform>();
        gauge->gaugeImage = image->handle<engine::ui::Image>();
        // The image is full at half its fill amount, so a value of 0.25 gives 0.125 on the image
        // and 0.25 on the rectangle's anchor.
        gauge->imageMaxFillRatio = 0.5f;
        gauge->StopUpdateLive(); // the tests step it with exact times
    }
};

TEST_F(GaugeFixture, SmoothLevelUpFillsEachLevelThenRisesToTheTarget) {
    gauge->QuickResetToLevel(2, 0.5f);
    gauge->SetTargetValue(0.25f, 4);
    struct Sample {
        int level;
        float value;
    };
    std::vector<Sample> trace;
    // The target is reached at the 18th step. The steps after it show that the gauge then stays
    // put.
    for (int i = 0; i < 40; ++i) {
        gauge->Step(0.1f);
        trace.push_back({gauge->currentLevel(), gauge->CurrentValue()});
    }
    // 0.5 -> 1 in 5 steps, level 3 from 0, 10 steps to 1, level 4 from 0, then up to 0.25.
    EXPECT_EQ(trace[3].level, 2);
    // Four steps of 0.1 from 0.5. The fifth reaches 1 and becomes level 3 at 0 in the same step.
    EXPECT_NEAR(trace[3].value, 0.9f, 1e-5f);
    EXPECT_EQ(trace[4].level, 3);
    EXPECT_EQ(trace[4].value, 0.0f);
    EXPECT_EQ(trace[13].level, 3);
    EXPECT_NEAR(trace[13].value, 0.9f, 1e-5f);
    EXPECT_EQ(trace[14].level, 4);
    EXPECT_EQ(trace[14].value, 0.0f);
    EXPECT_NEAR(trace[16].value, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(trace[17].value, 0.25f) << "never overshoots";
    EXPECT_FLOAT_EQ(trace[39].value, 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.125f);
}

TEST_F(GaugeFixture, LevelDownEmptiesOrJumpsAndSpeedsDifferByDirection) {
    gauge->QuickResetToLevel(3, 0.5f);
    // Without the smooth descent the first step goes straight to the lower level with a full
    // gauge. From there `decSpeed` applies: 0.5 * 0.2 s takes off 0.1.
    gauge->smoothLevelDown = false;
    gauge->decSpeed = 0.5f;
    gauge->SetTargetValue(0.6f, 2);
    gauge->Step(0.1f);
    EXPECT_EQ(gauge->currentLevel(), 2);
    EXPECT_FLOAT_EQ(gauge->CurrentValue(), 1.0f) << "restarts full";
    gauge->Step(0.2f);
    EXPECT_NEAR(gauge->CurrentValue(), 0.9f, 1e-5f);

    // The minimum lifts 0.02 to 0.1, but an exact zero still shows an empty gauge.
    gauge->minRatioValue = 0.1f;
    gauge->QuickResetToLevel(0, 0.02f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.1f) << "a non-empty target shows at least the minimum";
    gauge->QuickResetToLevel(0, 0.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.0f);
    // Targets are clamped to 1.
    gauge->SetTargetValue(7.0f, 0);
    EXPECT_FLOAT_EQ(gauge->targetValue(), 1.0f);
}

} // namespace

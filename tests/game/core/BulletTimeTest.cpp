#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/TimeManager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace horde::test {
namespace {

using engine::LogLevel;

// A scene holding only a time manager with its default values (fixed step 0.01 s at scale 1).
class BulletTimeTest : public ::testing::Test {
protected:
    BulletTimeTest() { tm = scene.CreateObject("Time")->AddComponent<TimeManager>(); }

    // Runs frames of `dt` real seconds until `seconds` of real time passed.
    void StepReal(double seconds, double dt = 1.0 / 80.0) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            scene.Frame(dt);
        }
    }
    float Scale() const { return scene.clock().timeScale(); }
    float Step() const { return scene.clock().fixedDeltaTime(); }

    static SmoothBulletTimeParam Ramp(float target, float delay, float duration) {
        SmoothBulletTimeParam p;
        p.targetTimeScale = target;
        p.delay = delay;
        p.duration = duration;
        p.curve.keys = {{0.0f, 0.0f}, {1.0f, 1.0f}};
        return p;
    }

    engine::LogCapture log;
    engine::Scene scene;
    TimeManager* tm = nullptr;
};

TEST_F(BulletTimeTest, EndOfWaveRampFollowsItsCurveOnRealTimeAndEndsExactlyOnTarget) {
    tm->StartSmoothBulletTime(Ramp(0.2f, 0.0f, 0.5f));
    StepReal(0.125);
    EXPECT_NEAR(Scale(), 0.8f, 1e-4f);
    EXPECT_NEAR(Step(), 0.008f, 1e-6f);
    StepReal(0.125);
    EXPECT_NEAR(Scale(), 0.6f, 1e-4f);
    EXPECT_TRUE(tm->IsRampRunning());
    StepReal(0.26);
    EXPECT_FALSE(tm->IsRampRunning());
    EXPECT_FLOAT_EQ(Scale(), 0.2f);
    EXPECT_FLOAT_EQ(Step(), 0.002f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// The ramp samples at real-time points; cases vary the delay and the curve's shape.
struct RampCase {
    const char* name;
    float delay;
    std::vector<glm::vec2> keys;
    double at; // real seconds after the start
    float expected;
};

class BulletTimeRampCases : public BulletTimeTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(BulletTimeRampCases, ScaleAtARealTimePoint) {
    const RampCase& c = GetParam();
    SmoothBulletTimeParam p = Ramp(0.0f, c.delay, 1.0f);
    p.curve.keys = c.keys;
    tm->StartSmoothBulletTime(p);
    StepReal(c.at);
    EXPECT_NEAR(Scale(), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Ramps, BulletTimeRampCases,
    ::testing::Values(RampCase{"delayHoldsTheStartValue", 0.5f, {}, 0.4, 1.0f},
                      RampCase{"rampStartsAfterTheDelay", 0.5f, {}, 0.75, 0.75f},
                      RampCase{"noKeysIsLinear", 0.0f, {}, 0.25, 0.75f},
                      RampCase{"earlyCurveReachesTargetAtHalfway", 0.0f, {{0, 0}, {0.5f, 1}}, 0.5, 0.0f},
                      RampCase{"curveHeldFlatAtItsStart", 0.0f, {{0, 0.5f}, {1, 1}}, 0.0125, 0.49375f},
                      RampCase{"curveAboveOneIsClamped", 0.0f, {{0, 0}, {0.5f, 4}}, 0.25, 0.0f},
                      RampCase{"curveBelowZeroIsClamped", 0.0f, {{0, -3}, {1, -3}}, 0.5, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletTimeTest, GameTimersSlowWhileTheRampRunsOnRealTime) {
    // Instant bullet time at 0.25: a 1 s game-time wait takes 4 s of real time.
    tm->StartSmoothBulletTime(Ramp(0.25f, 0.0f, 0.1f));
    bool fired = false;
    auto* owner = scene.CreateObject("Timer")->AddComponent<engine::Component>();
    owner->StartSequence([](bool& flag) -> engine::Task {
        co_await engine::WaitSeconds{1.0f};
        flag = true;
    }(fired));
    StepReal(3.8);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(tm->IsRampRunning()); // done after 0.1 s of real time
    StepReal(0.4);
    EXPECT_TRUE(fired);
}

TEST_F(BulletTimeTest, ARampToZeroFreezesGameTimeButKeepsTheFixedStep) {
    tm->SetBulletTime(0.5f);
    ASSERT_FLOAT_EQ(Step(), 0.005f);
    tm->StartSmoothBulletTime(Ramp(0.0f, 0.0f, 0.5f));
    StepReal(0.6);
    EXPECT_FALSE(tm->IsRampRunning());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    const double frozen = scene.clock().time();
    StepReal(1.0);
    EXPECT_DOUBLE_EQ(scene.clock().time(), frozen);
    EXPECT_GT(Step(), 0.0f);
    // The last non-zero scale of the ramp set it; it is never 0.
    EXPECT_LE(Step(), 0.005f);
}

TEST_F(BulletTimeTest, SetDefaultTimeStopsARampAndRestoresScaleAndStep) {
    tm->StartSmoothBulletTime(Ramp(0.1f, 0.0f, 1.0f));
    StepReal(0.5);
    tm->SetDefaultTime();
    StepReal(0.6);
    EXPECT_FALSE(tm->IsRampRunning());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Step(), 0.01f);
}

TEST_F(BulletTimeTest, ANewRampReplacesTheRunningOneAndStartsFromTheCurrentScale) {
    tm->StartSmoothBulletTime(Ramp(0.0f, 0.0f, 1.0f));
    StepReal(0.5); // scale 0.5
    tm->StartSmoothBulletTime(Ramp(1.0f, 0.0f, 1.0f));
    StepReal(0.5);
    EXPECT_NEAR(Scale(), 0.75f, 1e-4f);
    StepReal(0.6);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(BulletTimeTest, BadRampParametersAreCorrectedWithAWarning) {
    // A duration of 0 jumps to the target as soon as the ramp runs.
    tm->StartSmoothBulletTime(Ramp(0.3f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Scale(), 0.3f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "duration"), 1);

    // A negative target clamps to 0; a negative delay counts as none.
    tm->SetDefaultTime();
    tm->StartSmoothBulletTime(Ramp(-2.0f, -1.0f, 0.2f));
    StepReal(0.3);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "negative target"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "delay"), 1);

    // A NaN target falls back to normal speed; a curve leaving 0..1 is reported once.
    tm->SetBulletTime(0.5f);
    SmoothBulletTimeParam p = Ramp(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.2f);
    p.curve.keys = {{0, 0}, {0.5f, 2}, {1, 2}};
    tm->StartSmoothBulletTime(p);
    StepReal(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "curve"), 1);
}

TEST_F(BulletTimeTest, TheTimeScaleNeverBecomesNegativeOrNaN) {
    tm->SetBulletTime(0.4f);
    tm->SetBulletTime(-1.0f);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_FLOAT_EQ(Step(), 0.004f); // a clamp to 0 leaves the step as it was
    tm->SetBulletTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    // A curve key that is NaN reads as the start of the blend, never as NaN.
    SmoothBulletTimeParam p = Ramp(0.5f, 0.0f, 0.5f);
    p.curve.keys = {{0, std::numeric_limits<float>::quiet_NaN()},
                    {1, std::numeric_limits<float>::quiet_NaN()}};
    tm->SetBulletTime(1.0f);
    tm->StartSmoothBulletTime(p);
    for (int i = 0; i < 40; ++i) {
        scene.Frame(1.0 / 60.0);
        ASSERT_FALSE(std::isnan(Scale()));
        ASSERT_GE(Scale(), 0.0f);
    }
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
}

} // namespace
} // namespace horde::test

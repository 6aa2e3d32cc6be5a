/*
 * Feeds a Clock hand-picked frame deltas and checks how many fixed steps each Advance returns and
 * how scaled and unscaled time add up. The part of a step left over from one Advance carries into
 * the next, so totals depend on the whole sequence of calls. Refused settings and deltas must
 * leave the clock as it was.
 */
#include "engine/loop/Clock.h"

#include "engine/log/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using engine::Clock;

int RunFrames(Clock& clock, double delta, int frames) {
    int steps = 0;
    for (int i = 0; i < frames; ++i) {
        steps += clock.Advance(delta);
    }
    return steps;
}

TEST(ClockFixedSteps, StepCountFollowsGameTime) {
    struct Case {
        double delta;
        float scale;
        int frames;
        int steps;
    };
    // Fixed step 1/60 s.
    const Case cases[] = {
        {1.0 / 60.0, 1.0f, 60, 60},   // one step per frame, no rounding loss
        {1.0 / 120.0, 1.0f, 120, 60}, // every other frame
        {1.0 / 30.0, 1.0f, 30, 60},   // two per frame
        {1.0 / 60.0, 0.25f, 240, 60}, // bullet time: a quarter
        {1.0 / 60.0, 0.0f, 100, 0},   // frozen
    };
    for (const Case& c : cases) {
        Clock clock;
        clock.SetTimeScale(c.scale);
        EXPECT_EQ(RunFrames(clock, c.delta, c.frames), c.steps)
            << "delta " << c.delta << " scale " << c.scale;
        // For 240 frames of 1/60 s at scale 0.25, scaled time is 1 s (hence 60 steps) and unscaled
        // time is 4 s.
        EXPECT_NEAR(clock.time(), c.delta * c.frames * c.scale, 1e-9);
        EXPECT_NEAR(clock.unscaledTime(), c.delta * c.frames, 1e-9);
    }
}

TEST(ClockFixedSteps, StallIsCappedAndKeepsTheFraction) {
    Clock clock;
    // 10.5 / 60 is 0.175 s; a 10 s limit leaves that delta whole, so only the step cap acts here.
    clock.SetMaxDeltaTime(10.0f);
    clock.SetMaxStepsPerFrame(5);
    // 10.5 steps of backlog: 5 run, the whole rest is dropped, the half step stays.
    EXPECT_EQ(clock.Advance(10.5 / 60.0), 5);
    EXPECT_EQ(clock.Advance(0.5 / 60.0), 1);
}

TEST(ClockFixedSteps, LongDeltaIsClamped) {
    Clock clock;
    clock.Advance(5.0);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), clock.maxDeltaTime());
}

TEST(ClockSettings, BadValuesAreRefusedWithAWarning) {
    engine::LogCapture capture;
    Clock clock;
    clock.SetTimeScale(-1.0f);
    clock.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    clock.SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(clock.timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(clock.fixedDeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 3);
    EXPECT_EQ(clock.Advance(-1.0), 0);
    EXPECT_EQ(clock.Advance(std::nan("")), 0);
    EXPECT_EQ(clock.time(), 0.0);
}

} // namespace

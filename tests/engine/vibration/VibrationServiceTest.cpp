/*
 * Checks the call log kept by the null vibration service: requests are appended in order and can
 * be read back through calls() or counted by kind. The values read back are the adjusted ones, not
 * always those passed in.
 */
#include "engine/vibration/VibrationService.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::vibration;

TEST(NullVibrationService, RecordsWhatWasAskedInOrder) {
    NullVibrationService haptics;
    haptics.OneShot(25, 64);
    haptics.OneShot(300); // device default strength
    // Both values are out of range: the record below holds 0 for the duration and 255 for the
    // amplitude.
    haptics.OneShot(-5, 999);
    haptics.Waveform({0, 50, 100, 50}, {0, 255, 0, 128}, 1);
    haptics.Cancel();
    ASSERT_EQ(haptics.calls().size(), 5u);
    EXPECT_EQ(haptics.calls()[0].milliseconds, 25);
    EXPECT_EQ(haptics.calls()[0].amplitude, 64);
    EXPECT_EQ(haptics.calls()[1].amplitude, kDefaultAmplitude);
    EXPECT_EQ(haptics.calls()[2].milliseconds, 0);
    EXPECT_EQ(haptics.calls()[2].amplitude, 255);
    // A waveform records its total length: 0 + 50 + 100 + 50 = 200.
    EXPECT_EQ(haptics.calls()[3].milliseconds, 200);
    EXPECT_EQ(haptics.calls()[3].repeat, 1);
    EXPECT_EQ(haptics.CountOf(VibrationCall::Kind::OneShot), 3);
    EXPECT_EQ(haptics.CountOf(VibrationCall::Kind::Cancel), 1);
}

TEST(NullVibrationService, DeviceWithoutAmplitudeControlIgnoresAmplitudes) {
    NullVibrationService haptics(true, false);
    haptics.OneShot(100, 128);
    // Two timings leave only 0 and 1 as repeat indices, so 7 is recorded as -1.
    haptics.Waveform({10, 20}, {0, 200}, 7);
    EXPECT_EQ(haptics.calls()[0].amplitude, kDefaultAmplitude);
    EXPECT_TRUE(haptics.calls()[1].amplitudes.empty());
    EXPECT_EQ(haptics.calls()[1].repeat, -1) << "a repeat index past the timings means none";
    EXPECT_FALSE(haptics.HasAmplitudeControl());
    EXPECT_TRUE(haptics.HasVibrator());
}

} // namespace

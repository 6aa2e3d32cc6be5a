#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/vibration/VibrationService.h"
#include "game/toolkit/vibration/VibrationManager.h"

#include <gtest/gtest.h>

namespace VARN::Toolkit::Vibration {
namespace {

using engine::LogLevel;

class VibrationTest : public ::testing::Test {
protected:
    // From level 26 the amplitude is passed on; one test asks for 25, where it is not.
    VibrationManager* Make(int sdkLevel = 26) {
        return scene.CreateObject("Vibration")->AddComponent<VibrationManager>(&device, sdkLevel);
    }
    // Advances unscaled time by `seconds`.
    void Wait(double seconds) { scene.Frame(seconds); }

    engine::LogCapture log;
    // Declared before the scene and so destroyed after it, because the manager in the scene is
    // given this object's address.
    engine::vibration::NullVibrationService device;
    engine::Scene scene;
};

TEST_F(VibrationTest, EqualOrWeakerRequestsTooSoonAreDropped) {
    struct Row {
        VibrationType first;
        double after;
        VibrationType second;
        // Total expected for the row: 1 means that the second request was dropped.
        int calls;
    };
    Make();
    // After 0.05 s only a stronger second request gets through. After 0.2 s even a weaker one
    // does.
    for (const Row& r : {Row{VibrationType::SMALL, 0.05, VibrationType::SMALL, 1},
                         Row{VibrationType::SMALL, 0.05, VibrationType::BIG, 2},
                         Row{VibrationType::BIG, 0.05, VibrationType::MEDIUM, 1},
                         Row{VibrationType::BIG, 0.2, VibrationType::SMALL, 2}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(r.first)) + " then " +
                     std::to_string(static_cast<int>(r.second)));
        device.Clear();
        // Long enough that the last request of the previous row cannot block the first of this
        // one.
        Wait(1.0);
        VibrationManager::Vibrate(r.first);
        Wait(r.after);
        VibrationManager::Vibrate(r.second);
        EXPECT_EQ(device.CountOf(engine::vibration::VibrationCall::Kind::OneShot), r.calls);
    }
}

TEST_F(VibrationTest, StrengthsUseTheirLengthAndAmplitude) {
    VibrationManager* m = Make();
    for (auto [type, ms, amp] :
         {std::tuple{VibrationType::SMALL, 25, 64}, std::tuple{VibrationType::MEDIUM, 100, 128},
          std::tuple{VibrationType::BIG, 300, -1}}) {
        Wait(1.0);
        EXPECT_TRUE(m->Request(type));
        EXPECT_EQ(device.calls().back().milliseconds, ms);
        EXPECT_EQ(device.calls().back().amplitude, amp);
    }
    EXPECT_EQ(log.Count(LogLevel::Debug, "Vibrate MEDIUM"), 1);
}

TEST_F(VibrationTest, DisabledSwitchLogsAndDoesNothing) {
    Make();
    VibrationManager::SetEnabled(false);
    Wait(1.0);
    VibrationManager::Vibrate(VibrationType::BIG);
    EXPECT_TRUE(device.calls().empty());
    EXPECT_EQ(log.Count(LogLevel::Debug, "Vibration disabled"), 1);
}

TEST_F(VibrationTest, OldDevicesIgnoreTheAmplitude) {
    // The medium strength keeps its 100 ms, but its amplitude of 128 gives way to the default.
    VibrationManager* m = Make(25);
    Wait(1.0);
    m->Request(VibrationType::MEDIUM);
    EXPECT_EQ(device.calls().back().milliseconds, 100);
    EXPECT_EQ(device.calls().back().amplitude, engine::vibration::kDefaultAmplitude);
    EXPECT_FALSE(m->android.HasAmplituideControl());
    EXPECT_FALSE(IosTapticManager::IsSupport());
}

TEST_F(VibrationTest, TooSoonIsLoggedWithBothTypes) {
    Make();
    Wait(1.0);
    VibrationManager::Vibrate(VibrationType::MEDIUM);
    VibrationManager::Vibrate(VibrationType::SMALL);
    EXPECT_EQ(log.Count(LogLevel::Debug,
                        "Vibration ignored (lower or equal type SMALL / MEDIUM and delay not done"),
              1);
}

} // namespace
} // namespace VARN::Toolkit::Vibration

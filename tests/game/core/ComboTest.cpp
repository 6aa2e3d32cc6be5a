/*
 * Tests a combo counter that chains increments while each follows the last within a time window.
 * The fixture turns the start, increment and end notifications into strings, so a test can compare
 * the whole sequence at once. Increments come from direct calls, and the end of a chain comes from
 * stepping scene frames, since the window runs on the scene's game clock. The remaining cases
 * cover bad definitions and a handler that calls back into the counter.
 */
#include "engine/data/Record.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ComboController.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace horde::test {
namespace {

using engine::LogLevel;
using ::testing::ElementsAre;

// A combo counter (one GENERIC_COMBO of 1 s), recording the notifications as
// "start:<count>:<reason>", "inc:<count>:<reason>", "end:<count>@<game time>".
class ComboTest : public ::testing::Test {
protected:
    ComboTest() {
        combo = scene.CreateObject("Player")->AddComponent<ComboController>();
        combo->SetComboDefs({ComboDef{ComboType::GENERIC_COMBO, 1.0f}});
        subs += combo->onComboStart.Subscribe([this](const ComboState& s, ComboInReason r) {
            events.push_back("start:" + std::to_string(s.currentCount) + ":" + Name(r));
        });
        subs += combo->onComboInc.Subscribe([this](const ComboState& s, ComboInReason r) {
            events.push_back("inc:" + std::to_string(s.currentCount) + ":" + Name(r));
        });
        subs += combo->onComboEnd.Subscribe([this](const ComboState& s) {
            // The time is taken from the game clock inside the handler, so it is that of the frame
            // that ended the combo.
            endTimes.push_back(scene.clock().time());
            events.push_back("end:" + std::to_string(s.currentCount));
        });
    }
    void Kill() { combo->IncCombo(ComboType::GENERIC_COMBO, ComboInReason::KILL); }
    static std::string Name(ComboInReason r) { return std::string(engine::data::EnumName(r)); }
    void Step(double seconds, double dt = 1.0 / 100.0) {
        // Rounds the quotient, because a division that lands just under a whole number would lose
        // a frame if it were truncated.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) {
            scene.Frame(dt);
        }
    }

    engine::LogCapture log;
    engine::Scene scene;
    ComboController* combo = nullptr;
    std::vector<std::string> events;
    std::vector<double> endTimes;
    // Declared last and so destroyed first: the handlers write to the vectors above and must be
    // disconnected before those are gone.
    engine::SubscriptionBag subs;
};

TEST_F(ComboTest, KillsWithinTheWindowChainAndTheComboEndsJustAfterItCloses) {
    // Moves the clock off zero before the first kill. The kills then fall at 0.01, 0.51 and 1.01
    // s, each 0.5 s apart and inside the 1 s window.
    scene.Frame(0.01);
    for (int i = 0; i < 3; ++i) {
        Kill();
        Step(0.5);
    }
    // Third kill at 1.01 s of game time; 0.5 s later the combo still runs.
    EXPECT_THAT(events, ElementsAre("start:0:KILL", "inc:1:KILL", "inc:2:KILL", "inc:3:KILL"));
    Step(0.5);
    ASSERT_EQ(endTimes.size(), 1u);
    // The window counts from the last kill, not the first. The end may come late by about one
    // frame of 0.01 s, but not early.
    EXPECT_GT(endTimes[0] - 1.01, 1.0);
    EXPECT_LT(endTimes[0] - 1.01, 1.0 + 0.011);
    EXPECT_EQ(events.back(), "end:3");
    EXPECT_EQ(combo->ActiveCount(), 0u);
    EXPECT_EQ(combo->BestCount(), 3);

    // The next increment starts a fresh chain from 1.
    Kill();
    EXPECT_THAT(std::vector(events.end() - 2, events.end()), ElementsAre("start:0:KILL", "inc:1:KILL"));
    // The new chain stands at 1, so the best count must keep the 3 of the finished one.
    EXPECT_EQ(combo->BestCount(), 3);
}

TEST_F(ComboTest, AGapLongerThanTheWindowSplitsTheChain) {
    scene.Frame(0.01);
    Kill();
    Step(1.2);
    Kill();
    // The end is recorded before the second start, so the combo ran out by itself during the 1.2 s
    // and not as a result of the second kill.
    EXPECT_THAT(events, ElementsAre("start:0:KILL", "inc:1:KILL", "end:1", "start:0:KILL", "inc:1:KILL"));
}

TEST_F(ComboTest, TheWindowIsGameTimeSoBulletTimeStretchesIt) {
    scene.clock().SetTimeScale(0.25f);
    scene.Frame(0.01);
    Kill();
    Step(3.5); // 0.875 s of game time
    Kill();
    // Measured in real time, the 3.5 s would have closed the 1 s window long ago.
    EXPECT_TRUE(endTimes.empty());
    EXPECT_EQ(combo->ActiveCombo(ComboType::GENERIC_COMBO)->currentCount, 2);
}

TEST_F(ComboTest, ReasonsMixInOneChainAndAreCountedApart) {
    scene.Frame(0.01);
    Kill();
    combo->IncCombo(ComboType::GENERIC_COMBO, ComboInReason::HEADSHOT);
    combo->IncCombo(ComboType::GENERIC_COMBO, ComboInReason::DISMEMBER);
    combo->IncCombo(ComboType::GENERIC_COMBO, ComboInReason::HEADSHOT);
    // The start event has the reason of the first increment and count 0; the increment that opened
    // the chain follows as its own event with count 1.
    EXPECT_THAT(events, ElementsAre("start:0:KILL", "inc:1:KILL", "inc:2:HEADSHOT", "inc:3:DISMEMBER",
                                    "inc:4:HEADSHOT"));
    EXPECT_EQ(combo->ReasonCount(ComboInReason::KILL), 1);
    EXPECT_EQ(combo->ReasonCount(ComboInReason::HEADSHOT), 2);
    EXPECT_EQ(combo->ReasonCount(ComboInReason::DISMEMBER), 1);
    // The counts by reason, 1 + 2 + 1, add up to the length of the single chain.
    EXPECT_EQ(combo->BestCount(), 4);
}

TEST_F(ComboTest, ThePlayersFeedLandsOnTheReasonsOfTheSameNames) {
    // Goes through the base interface, which takes the separate enum ComboAction. The events hold
    // reason names, so a mismatch between the two enums would show in them.
    ComboFeed& feed = *combo;
    scene.Frame(0.01);
    feed.IncCombo(ComboType::GENERIC_COMBO, ComboAction::HEADSHOT);
    feed.IncCombo(ComboType::GENERIC_COMBO, ComboAction::DISMEMBER);
    feed.IncCombo(ComboType::GENERIC_COMBO, ComboAction::KILL);
    EXPECT_THAT(events, ElementsAre("start:0:HEADSHOT", "inc:1:HEADSHOT", "inc:2:DISMEMBER", "inc:3:KILL"));
}

TEST_F(ComboTest, ATypeWithoutDefinitionLogsAndChangesNothing) {
    // Replaces the fixture's definition by an empty list, which leaves the type known but
    // undefined.
    combo->SetComboDefs({});
    combo->IncCombo(ComboType::GENERIC_COMBO, ComboInReason::KILL);
    EXPECT_EQ(log.Count(LogLevel::Error, "No combo def defined to type GENERIC_COMBO"), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(combo->ActiveCount(), 0u);
}

TEST_F(ComboTest, BadDefinitionsAreCorrectedWithWarnings) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto checked = ComboController::CheckedComboDefs(
        {ComboDef{ComboType::GENERIC_COMBO, nan}, ComboDef{ComboType::GENERIC_COMBO, 5.0f}});
    // Both entries have the same type, so one is left, and its duration is the default that a NaN
    // falls back to.
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_FLOAT_EQ(checked[0].duration, ComboDef{}.duration);
    EXPECT_EQ(log.Count(LogLevel::Warning, "NaN"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "defined twice"), 1);

    // A negative window is a window of 0: the combo ends at the next frame with time passing.
    combo->SetComboDefs({ComboDef{ComboType::GENERIC_COMBO, -1.0f}});
    EXPECT_EQ(log.Count(LogLevel::Warning, "negative duration"), 1);
    scene.Frame(0.01);
    Kill();
    scene.Frame(0.01);
    EXPECT_THAT(events, ElementsAre("start:0:KILL", "inc:1:KILL", "end:1"));
}

TEST_F(ComboTest, AHandlerMayStartANewComboWhenOneEnds) {
    // Subscribed after the fixture's recorder, and the expected order has "end:1" first. The kill
    // runs inside the end notification, so the counter must cope with a new combo appearing while
    // it is closing another.
    engine::Subscription restart = combo->onComboEnd.Subscribe([this](const ComboState&) { Kill(); });
    scene.Frame(0.01);
    Kill();
    // The first combo ends about 1 s in, which leaves the restarted one roughly 0.1 s old. A step
    // beyond 2 s would end that one too and restart it again.
    Step(1.1);
    EXPECT_THAT(events, ElementsAre("start:0:KILL", "inc:1:KILL", "end:1", "start:0:KILL", "inc:1:KILL"));
    EXPECT_EQ(combo->ActiveCount(), 1u);
}

} // namespace
} // namespace horde::test

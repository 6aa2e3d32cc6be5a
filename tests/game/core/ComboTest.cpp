#include "engine/data/Record.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ComboController.h"
#include "game/player/Player.h"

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

// A player with its combo counter (one GENERIC_COMBO of 1 s), recording the notifications as
// "start:<count>:<reason>", "inc:<count>:<reason>", "end:<count>@<game time>".
class ComboTest : public ::testing::Test {
protected:
    ComboTest() {
        player = Player::Create(scene, nullptr, "Player");
        combo = player->comboController;
        combo->SetComboDefs({ComboDef{ComboType::GENERIC_COMBO, 1.0f}});
        subs += combo->onComboStart.Subscribe([this](const ComboState& s, ComboInReason r) {
            events.push_back("start:" + std::to_string(s.currentCount) + ":" + Name(r));
        });
        subs += combo->onComboInc.Subscribe([this](const ComboState& s, ComboInReason r) {
            events.push_back("inc:" + std::to_string(s.currentCount) + ":" + Name(r));
        });
        subs += combo->onComboEnd.Subscribe([this](const ComboState& s) {
            endTimes.push_back(scene.clock().time());
            events.push_back("end:" + std::to_string(s.currentCount));
        });
    }
    static std::string Name(ComboInReason r) { return std::string(engine::data::EnumName(r)); }
    void Step(double seconds, double dt = 1.0 / 100.0) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) {
            scene.Frame(dt);
        }
    }

    engine::LogCapture log;
    engine::Scene scene;
    Player* player = nullptr;
    ComboController* combo = nullptr;
    std::vector<std::string> events;
    std::vector<double> endTimes;
    engine::SubscriptionBag subs;
};

TEST_F(ComboTest, KillsWithinTheWindowChainAndTheComboEndsJustAfterItCloses) {
    scene.Frame(0.01);
    for (int i = 0; i < 3; ++i) {
        player->OnEnemyKill();
        Step(0.5);
    }
    // Third kill at 1.01 s of game time; 0.5 s later the combo still runs.
    EXPECT_THAT(events, ElementsAre("start:0:KILL", "inc:1:KILL", "inc:2:KILL", "inc:3:KILL"));
    Step(0.5);
    ASSERT_EQ(endTimes.size(), 1u);
    EXPECT_GT(endTimes[0] - 1.01, 1.0);
    EXPECT_LT(endTimes[0] - 1.01, 1.0 + 0.011);
    EXPECT_EQ(events.back(), "end:3");
    EXPECT_EQ(combo->ActiveCount(), 0u);
    EXPECT_EQ(combo->BestCount(), 3);

    // The next increment starts a fresh chain from 1.
    player->OnEnemyKill();
    EXPECT_THAT(std::vector(events.end() - 2, events.end()), ElementsAre("start:0:KILL", "inc:1:KILL"));
    EXPECT_EQ(combo->BestCount(), 3);
}

TEST_F(ComboTest, AGapLongerThanTheWindowSplitsTheChain) {
    scene.Frame(0.01);
    player->OnEnemyKill();
    Step(1.2);
    player->OnEnemyKill();
    EXPECT_THAT(events, ElementsAre("start:0:KILL", "inc:1:KILL", "end:1", "start:0:KILL", "inc:1:KILL"));
}

TEST_F(ComboTest, TheWindowIsGameTimeSoBulletTimeStretchesIt) {
    scene.clock().SetTimeScale(0.25f);
    scene.Frame(0.01);
    player->OnEnemyKill();
    Step(3.5); // 0.875 s of game time
    player->OnEnemyKill();
    EXPECT_TRUE(endTimes.empty());
    EXPECT_EQ(combo->ActiveCombo(ComboType::GENERIC_COMBO)->currentCount, 2);
}

// What each kind of report from the player's fire does to the combo.
struct ReportCase {
    const char* name;
    void (*report)(Player&);
    const char* expectedEvent; // nullptr: the combo does not move
    int headshots;
    int dismemberments;
};

class ComboReportCases : public ComboTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ComboReportCases, FeedsTheComboOnlyForItsParts) {
    const ReportCase& c = GetParam();
    c.report(*player);
    if (c.expectedEvent == nullptr) {
        EXPECT_TRUE(events.empty());
    } else {
        EXPECT_THAT(events, ElementsAre(std::string("start:0:") + (c.expectedEvent + 6), c.expectedEvent));
    }
    EXPECT_EQ(player->Headshots(), c.headshots);
    EXPECT_EQ(player->Dismemberments(), c.dismemberments);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ComboReportCases,
    ::testing::Values(
        ReportCase{"headHit", [](Player& p) { p.OnEnemyHit(PartType::HEAD); }, "inc:1:HEADSHOT", 1, 0},
        ReportCase{"bodyHit", [](Player& p) { p.OnEnemyHit(PartType::BODY); }, nullptr, 0, 0},
        ReportCase{"legOff", [](Player& p) { p.OnEnemyDismembered(PartType::LEG); }, "inc:1:DISMEMBER", 0, 1},
        ReportCase{"armOff", [](Player& p) { p.OnEnemyDismembered(PartType::ARM); }, "inc:1:DISMEMBER", 0, 1},
        ReportCase{"headOff", [](Player& p) { p.OnEnemyDismembered(PartType::HEAD); }, nullptr, 0, 0},
        ReportCase{"unknownOff", [](Player& p) { p.OnEnemyDismembered(PartType::UNKNOWN); }, nullptr, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboTest, ATypeWithoutDefinitionLogsAndChangesNothing) {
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
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_FLOAT_EQ(checked[0].duration, ComboDef{}.duration);
    EXPECT_EQ(log.Count(LogLevel::Warning, "NaN"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "defined twice"), 1);

    // A negative window is a window of 0: the combo ends at the next frame with time passing.
    combo->SetComboDefs({ComboDef{ComboType::GENERIC_COMBO, -1.0f}});
    EXPECT_EQ(log.Count(LogLevel::Warning, "negative duration"), 1);
    scene.Frame(0.01);
    player->OnEnemyKill();
    scene.Frame(0.01);
    EXPECT_THAT(events, ElementsAre("start:0:KILL", "inc:1:KILL", "end:1"));
}

TEST_F(ComboTest, AHandlerMayStartANewComboWhenOneEnds) {
    engine::Subscription restart =
        combo->onComboEnd.Subscribe([this](const ComboState&) { player->OnEnemyKill(); });
    scene.Frame(0.01);
    player->OnEnemyKill();
    Step(1.1);
    EXPECT_THAT(events, ElementsAre("start:0:KILL", "inc:1:KILL", "end:1", "start:0:KILL", "inc:1:KILL"));
    EXPECT_EQ(combo->ActiveCount(), 1u);
}

} // namespace
} // namespace horde::test

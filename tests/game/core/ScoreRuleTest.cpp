// The scoring rule: what each deed is worth, how the combo multiplies it, and what a flawless run
// of a level scores, on hand-made values and on the shipped content.
#include "game/core/ScoreRule.h"

#include "engine/log/Log.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreDef.h"
#include "game/core/goals/GoalBase.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace horde {
namespace {

using engine::LogLevel;

ScoreDef Def() {
    ScoreDef d;
    d.defaultKillPoints = 2.0f;
    d.headshotBonus = 1.0f;
    d.comboStep = 0.1f;
    d.comboMaxMultiplier = 2.0f;
    return d;
}

TEST(ScoreRule, ComboMultipliesFromTheSecondIncrementUpToItsCap) {
    const ScoreRule rule(Def(), {});
    const std::pair<int, float> cases[] = {{-1, 1.0f}, {0, 1.0f},  {1, 1.0f},  {2, 1.1f},
                                           {6, 1.5f},  {11, 2.0f}, {500, 2.0f}};
    for (const auto& [count, mult] : cases) {
        EXPECT_FLOAT_EQ(rule.ComboMultiplier(count), mult) << "combo " << count;
    }
    ScoreDef noCap = Def();
    noCap.comboMaxMultiplier = 0.5f; // below 1: the combo never takes points away
    EXPECT_FLOAT_EQ(ScoreRule(noCap, {}).ComboMultiplier(10), 1.0f);
}

TEST(ScoreRule, PointsMultiplyAndNeverGoNegativeOrNaN) {
    const ScoreRule rule(Def(), {});
    EXPECT_DOUBLE_EQ(rule.Points(3.0f, 6, 2.0f, 1.5f), 3.0 * 1.5 * 2.0 * 1.5);
    EXPECT_DOUBLE_EQ(rule.Points(3.0f, 1, -1.0f, 1.0f), 0.0);
    EXPECT_DOUBLE_EQ(rule.Points(std::numeric_limits<float>::quiet_NaN(), 1, 1.0f, 1.0f), 0.0);
    EXPECT_DOUBLE_EQ(rule.Points(3.0f, 1, std::numeric_limits<float>::infinity(), 1.0f), 0.0);
}

TEST(ScoreRule, AKindWithoutScoreValueScoresTheDefaultAndWarnsOnce) {
    engine::LogCapture log;
    const ScoreRule rule(Def(), {{"Walker", {5.0f, true}}, {"Blob", {std::nullopt, false}}});
    EXPECT_FLOAT_EQ(rule.KillPoints("Walker"), 5.0f);
    EXPECT_FLOAT_EQ(rule.KillPoints("Blob"), 2.0f);
    EXPECT_FLOAT_EQ(rule.KillPoints("Blob"), 2.0f);
    EXPECT_FLOAT_EQ(rule.KillPoints("Ghost"), 2.0f); // a kind the library does not know
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Blob\" has no scoreValue"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Ghost\" has no scoreValue"), 1);
}

TEST(ScoreRule, BadMultipliersAreRefusedWithAWarning) {
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(ScoreRule::CheckedMultiplier(1.3f, "m"), 1.3f);
    EXPECT_FLOAT_EQ(ScoreRule::CheckedMultiplier(0.0f, "m"), 0.0f);
    EXPECT_FLOAT_EQ(ScoreRule::CheckedMultiplier(-2.0f, "m"), 1.0f);
    EXPECT_FLOAT_EQ(ScoreRule::CheckedMultiplier(std::numeric_limits<float>::quiet_NaN(), "m"), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "not a usable multiplier"), 2);
}

TEST(ScoreRule, AWaveAsksForItsKillGoalOrItsCount) {
    GoalKillCount four;
    four.countTarget = 4;
    GoalKillCount many;
    many.countTarget = 40;
    WaveDef w;
    w.zombieCount = 20;
    EXPECT_EQ(ScoreRule::WaveKills(w), 20);
    w.forcedGoalAsset = &four;
    EXPECT_EQ(ScoreRule::WaveKills(w), 4);
    w.forcedGoalAsset = &many;
    EXPECT_EQ(ScoreRule::WaveKills(w), 20);
}

TEST(ScoreRule, AFlawlessWaveTakesTheExpectedMixWithHeadshotsAtARisingCombo) {
    // Half walkers (4 + head 1), half armoured (10, no head to break): 7.5 points a zombie, at
    // combos 2, 4, 6 (x1.1, 1.3, 1.5) = 7.5 x 3.9.
    const ScoreRule rule(Def(), {{"Walker", {4.0f, true}}, {"Armoured", {10.0f, false}}});
    LevelDef level;
    level.zombiesHpMult = 2.0f;
    WaveDef w;
    w.zombieCount = 3;
    w.zombies = {ZombieWeight{"Walker", 1.0f}, ZombieWeight{"Armoured", 1.0f}, ZombieWeight{"Nothing", 0.0f}};
    level.waves = {w};
    EXPECT_NEAR(rule.FlawlessScore(level, 1.0f), 7.5 * 3.9 * 2.0, 1e-4);
    EXPECT_NEAR(rule.FlawlessScore(level, 1.5f), 7.5 * 3.9 * 2.0 * 1.5, 1e-4);
    level.waves[0].zombies.clear(); // nothing to kill
    EXPECT_DOUBLE_EQ(rule.FlawlessScore(level, 1.0f), 0.0);
}

// The shipped tuning: every shipped level's kinds have their own points, and a win that kills
// every wave's zombies with no combo and no bonus at all still earns the first star of the
// hardest section, while a flawless run earns the last star of every section.
TEST(ScoreRule, OnTheShippedContentASloppyWinEarnsOneStarAndAFlawlessOneThree) {
    engine::LogCapture log;
    engine::data::LoadErrors errors;
    auto content = LoadGameContent(HORDE_CONTENT_DIR, errors);
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    const ScoreRule rule(content->core.score, ZombieScoreInfos(content->zombies));
    float firstStar = 0.0f, lastStar = 0.0f;
    for (const auto& [name, section] : content->sections) {
        if (!section->starsRatios.empty()) {
            firstStar = std::max(firstStar, section->starsRatios.front());
            lastStar = std::max(lastStar, section->starsRatios.back());
        }
    }
    const auto& levels = content->core.progression.levels;
    for (size_t li = 0; li < levels.size(); ++li) {
        const LevelDef& level = levels[li];
        double bare = 0.0;
        for (const WaveDef& w : level.waves) {
            double weights = 0.0, points = 0.0;
            for (const ZombieWeight& z : w.zombies) {
                weights += z.weight;
                points += z.weight * rule.KillPoints(z.zombieTemplate);
            }
            bare += ScoreRule::WaveKills(w) * points / weights;
        }
        bare *= level.zombiesHpMult;
        const double flawless = rule.FlawlessScore(level, 1.0f);
        ASSERT_GT(flawless, 0.0) << "level " << li;
        EXPECT_GE(bare / flawless, firstStar) << "level " << li;
        EXPECT_LE(lastStar, 1.0f);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no scoreValue"), 0);
}

} // namespace
} // namespace horde

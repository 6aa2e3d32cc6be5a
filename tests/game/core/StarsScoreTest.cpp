#include "CoreFixture.h"
#include "game/core/ComboController.h"
#include "game/core/ScoreController.h"
#include "game/core/ScoreRule.h"
#include "game/core/StarsManager.h"
#include "game/level/Section.h"
#include "game/player/Player.h"
#include "game/zombies/ZombieIndicatorManager.h"
#include "game/zombies/ZombieLayers.h"

#include <gmock/gmock.h>
#include <limits>

namespace horde::test {
namespace {

using engine::LogLevel;
using ::testing::ElementsAre;

class StarsTest : public CoreFixture {
protected:
    // Warms up a level whose only section has these thresholds.
    void WarmWith(std::vector<float> ratios) {
        AddSection("arena", GameMode::KILLALL, {1}, {2}).starsRatios = std::move(ratios);
        Build();
        core->Warmup(0);
    }
};

struct StarsCase {
    int64_t score;
    int stars;
};

class StarsEdges : public StarsTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StarsEdges, ScoreAgainstThresholdsOfAHundred) {
    WarmWith({0.3f, 0.6f, 0.9f});
    // The section has no targets, so the maximum is set by hand, after the warm-up. With 100 a
    // score reads as a percentage.
    game.stars->maxScore = 100;
    EXPECT_EQ(game.stars->GetStarsCount(GetParam().score), GetParam().stars) << "score " << GetParam().score;
}

// Each threshold is tried one point below and exactly on it: 29 of 100 misses 0.3, 30 reaches it.
// Scores above the maximum stay at three stars and a negative one gives none.
INSTANTIATE_TEST_SUITE_P(Edges, StarsEdges,
                         ::testing::Values(StarsCase{0, 0}, StarsCase{29, 0}, StarsCase{30, 1},
                                           StarsCase{59, 1}, StarsCase{60, 2}, StarsCase{89, 2},
                                           StarsCase{90, 3}, StarsCase{100, 3}, StarsCase{250, 3},
                                           StarsCase{-5, 0}));

TEST_F(StarsTest, MaximumScoreIsAFlawlessRunOfTheLevelTimesTheMultiplier) {
    WarmWith({0.5f});
    EXPECT_EQ(game.stars->maxScore, 0);      // the fixture's waves have no zombies
    EXPECT_EQ(game.stars->GetMaxScore(), 1); // never divides by 0
    EXPECT_EQ(game.stars->GetStarsCount(1), 1);

    // Two waves of 2 walkers (3 points, a head that breaks: +1) at combo 2 then 4 (x1.25, x1.75),
    // in a level whose zombies are 1.5 times tougher: (4 x 1.25 + 4 x 1.75) x 2 waves x 1.5 = 36.
    ScoreDef def;
    def.headshotBonus = 1.0f;
    def.comboStep = 0.25f;
    def.comboMaxMultiplier = 2.0f;
    const ScoreRule rule(def, {{"Walker", ZombieScoreInfo{3.0f, true}}});
    LevelDef& level = content.core.progression.levels[0];
    level.zombiesHpMult = 1.5f;
    for (WaveDef& w : level.waves) {
        w.zombieCount = 2;
        w.zombies = {ZombieWeight{"Walker", 1.0f}};
    }
    level.waves.resize(2);
    game.stars->scoreRule = &rule;
    game.stars->scoreMultiplier = 2.5f;
    game.stars->Setup(*core);
    EXPECT_EQ(game.stars->maxScore, 90); // 36 x 2.5
    EXPECT_EQ(game.stars->GetStarsCount(44), 0);
    EXPECT_EQ(game.stars->GetStarsCount(45), 1);

    // A multiplier the upgrade cannot mean is refused: the maximum uses 1.
    game.stars->scoreMultiplierSource = [] { return std::optional<float>(-2.0f); };
    game.stars->Setup(*core);
    EXPECT_EQ(game.stars->maxScore, 36);
    EXPECT_EQ(log.Count(LogLevel::Warning, "not a usable multiplier"), 1);
}

TEST_F(StarsTest, ThresholdsOutOfOrderAreSortedAndNaNDroppedWithAWarning) {
    // Without the NaN the rest is still unsorted (0.9, 0.3, 0.6), so each of the two warnings is
    // expected once.
    WarmWith({0.9f, std::numeric_limits<float>::quiet_NaN(), 0.3f, 0.6f});
    EXPECT_THAT(game.stars->starsRatios(), ElementsAre(0.3f, 0.6f, 0.9f));
    EXPECT_EQ(log.Count(LogLevel::Warning, "out of order"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "NaN threshold"), 1);
    game.stars->maxScore = 100;
    EXPECT_EQ(game.stars->GetStarsCount(60), 2);
}

TEST_F(StarsTest, NoThresholdsGiveNoStars) {
    WarmWith({});
    EXPECT_EQ(game.stars->GetStarsCount(1000), 0);
}

TEST_F(StarsTest, ScoreAddsUpNotifiesAndIsResetAtEachWarmup) {
    WarmWith({0.3f});
    std::vector<int64_t> amounts;
    engine::Subscription s =
        game.score->onScore.Subscribe([&](int64_t amount, engine::GameObject* source, ScoreType type) {
            amounts.push_back(amount);
            EXPECT_EQ(source, &core->gameObject());
            EXPECT_EQ(type, ScoreType::DEFAULT_SCORE);
        });
    game.score->IncScore(10, &core->gameObject(), ScoreType::DEFAULT_SCORE);
    game.score->IncScore(5, &core->gameObject(), ScoreType::DEFAULT_SCORE);
    EXPECT_EQ(game.score->Score(), 15);
    // Subscribers get the amount of each increase, not the running total, which would read 10, 15.
    EXPECT_THAT(amounts, ElementsAre(10, 5));
    EXPECT_EQ(core->GetCurrenciesToWin(), 15);

    core->Warmup(0);
    EXPECT_EQ(game.score->Score(), 0);
}

TEST_F(StarsTest, ScoreSaturatesInsteadOfWrappingAndNeverGoesNegative) {
    WarmWith({0.3f});
    game.score->SetScore(std::numeric_limits<int64_t>::max() - 1);
    game.score->IncScore(10, nullptr);
    EXPECT_EQ(game.score->Score(), std::numeric_limits<int64_t>::max());

    game.score->SetScore(20);
    game.score->IncScore(-5, nullptr);
    game.score->SetScore(-1);
    EXPECT_EQ(game.score->Score(), 20);
    EXPECT_EQ(log.Count(LogLevel::Warning, "is refused"), 2);
}

} // namespace
} // namespace horde::test

namespace horde::test {
namespace {

using PlayerComboTest = CoreFixture;

TEST_F(PlayerComboTest, EachGamesPlayerCarriesItsComboCounterAndZombieIndicators) {
    // The combo definitions must be in the content before the warm-up creates the player.
    content.core.player.comboDefs = {ComboDef{ComboType::GENERIC_COMBO, 0.75f}};
    Build();
    core->Warmup(0);
    auto* combo = core->CurrentPlayer()->GetComponent<ComboController>();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->comboDefs.size(), 1u);
    EXPECT_FLOAT_EQ(combo->comboDefs[0].duration, 0.75f);
    auto* indicators = core->CurrentPlayer()->GetComponent<ZombieIndicatorManager>();
    ASSERT_NE(indicators, nullptr);
    // The field holds a layer mask, so it is compared with the layer's bit and not its index.
    EXPECT_EQ(indicators->zombieLayer, engine::LayerBit(kZombieLayer));
    core->Warmup(0); // a new player, a new counter
    EXPECT_NE(core->CurrentPlayer()->GetComponent<ComboController>(), combo);
}

} // namespace
} // namespace horde::test

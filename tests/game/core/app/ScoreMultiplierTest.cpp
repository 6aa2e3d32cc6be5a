// The score-multiplier upgrade reaches the stars computation at each warm-up.
#include "AppFixture.h"
#include "game/core/StarsManager.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/meta/upgrades/UpgradableValue.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

class ScoreMultiplierTest : public ::testing::Test, public AppWorld {
protected:
    void SetUp() override { Build(); }
    float Multiplier() { return world.game.stars->scoreMultiplier; }
    SavedDataTUType Key() { return SavedDataTUType(SavedDataTUCategory::UPGRADE, "score_multiplier"); }
};

TEST_F(ScoreMultiplierTest, EachWarmUpTakesTheLevelBoughtSoFar) {
    app.app->GoCurrentLevel();
    EXPECT_FLOAT_EQ(Multiplier(), 1.0f) << "level 1 of the shipped upgrade";

    // Bought between games: the game in progress keeps its multiplier, the next warm-up takes it.
    app.upgrades->SetLevel(Key(), 2);
    app.upgrades->UpdateCurrentLevelsHandler();
    EXPECT_FLOAT_EQ(Multiplier(), 1.0f);
    BackToMenus();
    app.app->GoCurrentLevel();
    EXPECT_FLOAT_EQ(Multiplier(), 1.2f);

    // Past the authored levels the value extrapolates.
    app.upgrades->SetLevel(Key(), 4);
    app.upgrades->UpdateCurrentLevelsHandler();
    BackToMenus();
    app.app->GoCurrentLevel();
    EXPECT_NEAR(Multiplier(), 1.4f, 1e-5f);
}

TEST_F(ScoreMultiplierTest, WithoutAValueTheMultiplierStaysAsItWas) {
    // An upgrade id no upgrade carries gives no value: the authored multiplier holds.
    app.scoreMultiplier->type = "no_such_upgrade";
    world.game.stars->scoreMultiplier = 2.5f;
    app.app->GoCurrentLevel();
    EXPECT_FLOAT_EQ(Multiplier(), 2.5f);
}

} // namespace
} // namespace horde::test

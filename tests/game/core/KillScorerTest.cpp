// The score as a game earns it, on the shipped content: zombies of a drawn level killed through
// their health score their kind's points times the level's toughness and the running combo;
// a head shot off adds its bonus; nothing scores once the game is won.
#include "game/core/KillScorer.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ComboController.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/core/ScoreController.h"
#include "game/player/Player.h"
#include "game/testing/RunFrames.h"
#include "game/toolkit/random/SharedRandom.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombiesController.h"

#include <cmath>
#include <gtest/gtest.h>

namespace horde {
namespace {

class KillScorerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::data::LoadErrors errors;
        content = LoadGameContent(HORDE_CONTENT_DIR, errors);
        ASSERT_TRUE(errors.empty()) << errors.front().ToString();
        VARN::Toolkit::SharedRandom::Seed(5);
        game = BuildGameScene(scene, *content, 5);
        game.core->Warmup(1);
        game.core->Go();
        ASSERT_TRUE(test::RunFramesUntil(
            scene, [this] { return Zombies().ActiveCount() >= 2; }, 20.0));
    }
    ZombiesController& Zombies() const { return *game.core->zombiesController(); }
    Zombie& ZombieAt(size_t i) const { return *Zombies().ZombieAt(i); }
    double Toughness() const { return content->core.progression.levels[1].zombiesHpMult; }

    engine::LogCapture log;
    std::unique_ptr<GameContent> content;
    engine::Scene scene;
    GameScene game;
};

TEST_F(KillScorerTest, KillsScoreTheirKindTimesToughnessAndComboAndAHeadAddsItsBonus) {
    const ScoreRule& rule = game.scorer->rule();
    std::vector<engine::GameObject*> sources;
    engine::Subscription s = game.score->onScore.Subscribe(
        [&](int64_t, engine::GameObject* source, ScoreType) { sources.push_back(source); });

    Zombie& first = ZombieAt(0);
    Zombie& second = ZombieAt(1);
    const double a = rule.KillPoints(first.kind) * Toughness(); // combo 1
    const double b = rule.KillPoints(second.kind) * Toughness() * rule.ComboMultiplier(2);
    engine::GameObject* firstObject = &first.gameObject();
    first.Kill();
    EXPECT_EQ(game.score->Score(), static_cast<int64_t>(std::floor(a)));
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(sources.front(), firstObject);
    second.Kill();
    EXPECT_EQ(game.score->Score(), static_cast<int64_t>(std::floor(a + b))) << "fractions carry over";

    // A head shot off at combo 2: the bonus, times the combo and the toughness.
    const int64_t before = game.score->Score();
    const double carried = a + b - std::floor(a + b);
    game.core->CurrentPlayer()->OnEnemyDismembered(ZombieBodyPartType::HEAD);
    const double head = content->core.score.headshotBonus * Toughness() * rule.ComboMultiplier(2);
    EXPECT_EQ(game.score->Score() - before, static_cast<int64_t>(std::floor(carried + head)));

    // The victory freezes the score.
    game.core->Win();
    const int64_t won = game.score->Score();
    ASSERT_GE(Zombies().ActiveCount(), 1);
    ZombieAt(0).Kill();
    EXPECT_EQ(game.score->Score(), won);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "scoreValue"), 0) << "every shipped kind has its points";
}

} // namespace
} // namespace horde

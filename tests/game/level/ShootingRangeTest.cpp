/*
 * Checks a shooting range that keeps one motionless zombie on each spawn point and replaces a
 * killed one after five seconds. MakeRange builds the range below an inactive object, switches it
 * on and runs one frame, so a test starts with the first zombies already placed. ExpectHarmless
 * holds the shared checks on a zombie, and simulated time passes through Run and scene.Frame.
 */
#include "game/level/ShootingRange.h"

#include "../zombies/ZombieWorld.h"
#include "game/zombies/ZombieAttack.h"

namespace horde {
namespace {

class ShootingRangeTest : public testing::ZombieWorld {
protected:
    // Pooled as in the game: a zombie released after its death comes back as the respawn.
    VARN::Toolkit::Pooling::PoolsManager* pools =
        scene.CreateObject("Pools")->AddComponent<VARN::Toolkit::Pooling::PoolsManager>();

    ShootingRange* MakeRange(std::vector<glm::vec3> points, std::vector<const char*> kinds = {"Walker"}) {
        engine::GameObject* go = scene.CreateObject("Range");
        // The range is assembled while inactive, so its points and templates are in place before
        // activation lets it run.
        go->SetActive(false);
        go->transform().SetPosition({10, 0, 0});
        auto* range = go->AddComponent<ShootingRange>();
        for (glm::vec3 p : points) {
            engine::GameObject* point = scene.CreateObject("Point", go);
            point->transform().SetPosition(p);
            range->spawnPoints.push_back(point->handle());
        }
        for (const char* k : kinds) {
            range->zombieTemplates.push_back(templates->Find(k)->handle());
        }
        go->SetActive(true);
        scene.Frame(1.0 / 60.0); // a spawn of delay 0 still waits for the next check
        return range;
    }
    // A failed ASSERT leaves only this helper, not the calling test, which carries on with its
    // next check.
    static void ExpectHarmless(Zombie* z) {
        EXPECT_FALSE(z->canMove);
        ASSERT_NE(z->zombieAttack.Get(), nullptr);
        EXPECT_FALSE(z->zombieAttack->canAttack);
        EXPECT_EQ(z->moveTarget(), nullptr);
        EXPECT_FLOAT_EQ(z->damageable->HpRatio(), 1.0f);
    }
};

TEST_F(ShootingRangeTest, OneStillHarmlessZombiePerPoint) {
    ShootingRange* range = MakeRange({{10, 0, 5}, {14, 0, 5}});
    auto zombies = range->Zombies();
    ASSERT_EQ(zombies.size(), 2u);
    for (Zombie* z : zombies) {
        ExpectHarmless(z);
        EXPECT_EQ(z->gameObject().parent(), &range->gameObject());
    }
    EXPECT_NEAR(Flat(zombies[0]->transform().position() - glm::vec3(10, 0, 5)), 0.0f, 1e-4f);
    Run(3.0);
    EXPECT_LT(Flat(zombies[0]->transform().position() - glm::vec3(10, 0, 5)), 0.05f) << "it stands still";
}

TEST_F(ShootingRangeTest, AKilledZombieComesBackAtItsPointFiveSecondsLater) {
    ShootingRange* range = MakeRange({{10, 0, 5}, {14, 0, 5}}, {"Runner"});
    Zombie* first = range->Zombies()[1];
    // Copied before the kill, so the value stays put when the pooled object is released and
    // reused.
    const glm::vec3 where = first->transform().position();
    first->Kill();
    EXPECT_EQ(range->Zombies().size(), 1u);
    Run(4.9);
    EXPECT_EQ(range->Zombies().size(), 1u);
    // 4.9 s and 0.2 s put the two checks at 4.9 s and 5.1 s, on either side of the five second
    // delay.
    Run(0.2);
    auto zombies = range->Zombies();
    ASSERT_EQ(zombies.size(), 2u);
    Zombie* back = zombies[1];
    EXPECT_FALSE(back->IsDead());
    EXPECT_LT(Flat(back->transform().position() - where), 0.05f);
    EXPECT_EQ(back->gameObject().name(), first->gameObject().name()) << "the same kind";
    ExpectHarmless(back);

    back->Kill(); // and again: one death, one respawn
    Run(5.1);
    EXPECT_EQ(range->Zombies().size(), 2u);
    std::vector<Zombie*> all;
    range->gameObject().GetComponentsInChildren(all, false);
    // Dead zombies may still hang below the range, so only the living count: two points, two
    // alive, even after two deaths.
    int alive = 0;
    for (Zombie* z : all) {
        alive += !z->IsDead();
    }
    EXPECT_EQ(alive, 2);
}

} // namespace
} // namespace horde

// A zombie handed out again by its pool starts as its template made it, whatever its last user
// changed: the practice range holds its zombies still and harmless, a game's must walk and bite.
#include "ZombieWorld.h"
#include "game/zombies/ZombieAttack.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

using VARN::Toolkit::Pooling::PoolsManager;

class ZombieReuseTest : public testing::ZombieWorld {
protected:
    ZombieReuseTest() { scene.CreateObject("Pools")->AddComponent<PoolsManager>(); }
};

TEST_F(ZombieReuseTest, AZombieHeldStillByItsLastUserWalksAndAttacksWhenReused) {
    Zombie* held = Spawn({0.0f, 0.0f, 8.0f});
    held->canMove = false;
    held->zombieAttack->canAttack = false;
    registry->Clear(); // back to the pool
    Run(0.1);

    Zombie* again = Spawn({0.0f, 0.0f, 8.0f});
    ASSERT_EQ(again, held);
    EXPECT_TRUE(again->canMove);
    EXPECT_TRUE(again->zombieAttack->canAttack);
    Run(1.0);
    EXPECT_LT(Flat(again->transform().position() - target->transform().position()), 7.5f);
}

} // namespace
} // namespace horde

// The registry: creation, names, counts, death notifications and clearing.
#include "ZombieTestScene.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

class ZombiesControllerTest : public ::testing::Test {
protected:
    testing::ZombieTestScene t;
};

TEST_F(ZombiesControllerTest, SpawnNamesPlacesAndLists) {
    engine::GameObject* cont = t.scene.CreateObject("Zombies", t.section);
    // The container is passed as a handle. Zombies spawned from here on become its children, which
    // the parent check below relies on.
    t.registry->spawnCont = cont->handle();
    Zombie* a = t.registry->SpawnZombie("Walker", {1, 0, 2}, t.player);
    Zombie* b = t.registry->SpawnZombie("Runner", {3, 0, 4}, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->gameObject().name(), "Walker_0");
    // The suffix is shared by all templates, so the first Runner is number 1 because a Walker
    // already took 0.
    EXPECT_EQ(b->gameObject().name(), "Runner_1");
    EXPECT_EQ(a->gameObject().parent(), cont);
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 0, 2));
    EXPECT_EQ(a->moveTarget(), t.player);
    EXPECT_EQ(t.registry->ActiveCount(), 2);
    EXPECT_EQ(t.registry->zCount, 2);
}

// Covers two different failures: a name with no template, and a template that exists but yields an
// object without a Zombie component. Neither may use up a number or enter the list.
TEST_F(ZombiesControllerTest, BadTemplatesCreateNothing) {
    engine::LogCapture log;
    EXPECT_EQ(t.registry->SpawnZombie("Nope", {}, t.player), nullptr);
    EXPECT_EQ(t.registry->SpawnZombie("Prop", {}, t.player), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unknown zombie template Nope"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Prop has no Zombie component"), 1);
    EXPECT_EQ(t.registry->ActiveCount(), 0);
    EXPECT_EQ(t.registry->zCount, 0);
    // The lookup waits one frame, which gives a deferred destroy time to finish.
    t.Frames(1);
    EXPECT_EQ(t.scene.Find("NotAZombie"), nullptr) << "the half-made object is removed";
}

TEST_F(ZombiesControllerTest, EveryDeathIsReportedAndTheLastOneOnce) {
    std::vector<Zombie*> zs;
    for (int i = 0; i < 3; ++i) {
        zs.push_back(t.registry->SpawnZombie("Walker", {}, t.player));
    }
    // Starting at -1 tells a callback that never ran apart from one that saw an empty list.
    int deaths = 0, allDead = 0, countAtAllDead = -1;
    // The subscriptions are held in locals for the length of the test, beside the counters their
    // lambdas capture by reference.
    auto s1 = t.registry->onZombieDie.Subscribe([&](engine::GameObject*) { ++deaths; });
    auto s2 = t.registry->onAllZombiesDied.Subscribe([&] {
        ++allDead;
        countAtAllDead = t.registry->ActiveCount();
    });
    zs[1]->Kill();
    zs[1]->Kill(); // a second kill of a dead zombie changes nothing
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(t.registry->ActiveCount(), 2);
    zs[0]->Kill();
    EXPECT_EQ(allDead, 0);
    zs[2]->Kill();
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(allDead, 1);
    // The last zombie is already off the list when the all-dead callback runs, so a listener may
    // read the count.
    EXPECT_EQ(countAtAllDead, 0);

    // An unlisted zombie still counts as a death, but the list was already empty.
    t.registry->RemoveZombie(zs[0]);
    EXPECT_EQ(deaths, 4);
    EXPECT_EQ(allDead, 1);
}

TEST_F(ZombiesControllerTest, ClearDestroysWithoutNotifying) {
    Zombie* a = t.registry->SpawnZombie("Walker", {}, t.player);
    t.registry->SpawnZombie("Walker", {}, t.player);
    int notes = 0;
    auto s1 = t.registry->onZombieDie.Subscribe([&](engine::GameObject*) { ++notes; });
    auto s2 = t.registry->onAllZombiesDied.Subscribe([&] { ++notes; });
    // Taken before Clear because a raw pointer cannot show that its object is gone, while the
    // handle turns false.
    auto handle = a->handle<Zombie>();
    t.registry->Clear();
    EXPECT_EQ(t.registry->ActiveCount(), 0);
    // This must come before the frame below: the object outlives Clear but not that frame.
    a->Kill(); // unsubscribed: the registry hears nothing
    t.Frames(1);
    EXPECT_EQ(notes, 0);
    EXPECT_FALSE(handle);
}

TEST_F(ZombiesControllerTest, DisableAndDebugKillAll) {
    for (int i = 0; i < 4; ++i) {
        t.registry->SpawnZombie("Walker", {}, t.player);
    }
    // A copy of the list, so the loop checks the zombies that were active before the disable call.
    auto list = t.registry->ActiveZombies();
    t.registry->DisableAllZombies();
    for (auto& h : list) {
        EXPECT_FALSE(h->activeSelf());
    }
    int allDead = 0;
    auto s = t.registry->onAllZombiesDied.Subscribe([&] { ++allDead; });
    t.registry->DebugKillAllZombies();
    EXPECT_EQ(t.registry->ActiveCount(), 0);
    // Four kills raise one all-dead notification, at the last of them. Being disabled does not
    // stop a zombie from being killed.
    EXPECT_EQ(allDead, 1);
}

} // namespace
} // namespace horde

/*
 * Exercises spawners that keep one pooled copy of a template under their own object. The fixture
 * sets up a scene with a pools manager and two templates, where each copy of `host` itself carries
 * a spawner of guns. The tests spawn, clean and release through the spawner or the manager's
 * static calls, then read the effect in the children list and in the used and free counts of the
 * gun pool. One spawner may also sit inside a copy made by another, which is the recursive case.
 */
#include "game/toolkit/pooling/TemplateSpawner.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <gtest/gtest.h>

namespace {

using namespace VARN::Toolkit::Pooling;
using engine::GameObject;

struct Gun : engine::Component {};

class TemplateSpawnerTest : public ::testing::Test {
protected:
    // Must stay the first member: the pointers below are initialised from it, in declaration
    // order.
    engine::Scene scene;
    PoolsManager* manager = scene.CreateObject("Pools")->AddComponent<PoolsManager>();
    ObjectTemplate gun{"Gun", [](engine::Scene& s, GameObject* parent) {
                           GameObject* go = s.CreateObject("Gun", parent);
                           // The tests read this component back from a copy to see whether it is
                           // in use.
                           go->AddComponent<PooledObject>();
                           go->AddComponent<Gun>();
                           return go;
                       }};
    // A pooled host that carries a spawner of guns.
    ObjectTemplate host{"Host", [this](engine::Scene& s, GameObject* parent) {
                            GameObject* go = s.CreateObject("Host", parent);
                            go->AddComponent<PooledObject>();
                            // The spawner receives the address of the fixture's gun template,
                            // hence the capture of `this`. No flag is passed, so it spawns as soon
                            // as it is added.
                            go->AddComponent<GenericTemplateSpawner<Gun>>(&gun);
                            return go;
                        }};
    GameObject* world = scene.CreateObject("World");
};

TEST_F(TemplateSpawnerTest, SpawnsAtCreationAndRespawnReplacesTheChild) {
    GameObject* holder = scene.CreateObject("Holder", world);
    // A parent scale other than 1 shows that the child's local scale stays 1 instead of being
    // adjusted to the parent.
    holder->transform().SetLocalScale(glm::vec3(2.0f));
    auto* spawner = holder->AddComponent<GenericTemplateSpawner<Gun>>(&gun);
    Gun* first = spawner->instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().parent(), holder);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().localScale(), glm::vec3(1.0f));

    // Spawning with a child already present must replace it, so the holder still has one child and
    // not two.
    spawner->Spawn();
    ASSERT_NE(spawner->instance(), nullptr);
    EXPECT_EQ(holder->children().size(), 1u);
    // The previous child went back to its pool and was the one handed out again.
    EXPECT_EQ(spawner->instance(), first);

    spawner->Clean();
    EXPECT_EQ(spawner->instance(), nullptr);
    EXPECT_TRUE(holder->children().empty());

    // The `false` turns off the spawn at creation. The next spawner has no template, and spawning
    // from it is a no-op.
    auto* lazy = scene.CreateObject("Lazy", world)->AddComponent<TemplateSpawner>(&gun, false);
    EXPECT_EQ(lazy->instance(), nullptr);
    auto* none = scene.CreateObject("None", world)->AddComponent<TemplateSpawner>(nullptr);
    none->Spawn();
    EXPECT_EQ(none->instance(), nullptr);
}

TEST_F(TemplateSpawnerTest, SpawnerInsidePooledObjectFollowsItsHost) {
    auto* h = PoolsManager::InstantiateTemplate<GameObject>(scene, host, world);
    auto* spawner = h->GetComponent<GenericTemplateSpawner<Gun>>();
    ASSERT_NE(spawner->instance(), nullptr);
    Pool& guns = manager->GetPoolFromTemplate(gun);
    EXPECT_EQ(guns.UsedCount(), 1u);

    // The gun goes back with its host: the pool moves from one used copy to none used and one
    // free.
    PoolsManager::ReleaseObject(h);
    EXPECT_EQ(spawner->instance(), nullptr);
    EXPECT_EQ(guns.UsedCount(), 0u);
    EXPECT_EQ(guns.FreeCount(), 1u);
    EXPECT_TRUE(h->children().empty());

    // The same host object comes out again, so the `spawner` pointer taken before the release
    // still refers to its component, which has filled itself again.
    auto* again = PoolsManager::InstantiateTemplate<GameObject>(scene, host, world);
    EXPECT_EQ(again, h);
    ASSERT_NE(spawner->instance(), nullptr);
    EXPECT_EQ(spawner->instance()->gameObject().parent(), h);
    EXPECT_TRUE(spawner->instance()->GetComponent<PooledObject>()->Used());
    EXPECT_EQ(guns.UsedCount(), 1u);
}

TEST_F(TemplateSpawnerTest, CleanReleasesEveryDirectChild) {
    GameObject* parent = scene.CreateObject("Parent", world);
    // With several children, a loop that skips entries while the list shrinks would leave some
    // behind.
    for (int i = 0; i < 5; ++i) {
        PoolsManager::InstantiateTemplate<Gun>(scene, gun, parent);
    }
    TemplateSpawnerUtils::Clean(parent, nullptr);
    EXPECT_TRUE(parent->children().empty());
    EXPECT_EQ(manager->GetPoolFromTemplate(gun).FreeCount(), 5u);
}

TEST_F(TemplateSpawnerTest, RecursiveSpawnReachesSpawnersInsideSpawnedCopies) {
    // A turret carries a spawner of guns that does not spawn by itself.
    ObjectTemplate turret("Turret", [this](engine::Scene& s, GameObject* parent) {
        GameObject* go = s.CreateObject("Turret", parent);
        go->AddComponent<PooledObject>();
        go->AddComponent<TemplateSpawner>(&gun, false);
        return go;
    });
    GameObject* root = scene.CreateObject("Root", world);
    auto* top = root->AddComponent<TemplateSpawner>(&turret, false);
    // The call fills the root's spawner with a turret, then goes on into that turret and fills its
    // own spawner with a gun.
    TemplateSpawnerBase::RecursiveSpawn(root);
    ASSERT_NE(top->instance(), nullptr);
    auto* inner = top->instance()->GetComponent<TemplateSpawner>();
    ASSERT_NE(inner->instance(), nullptr);
    EXPECT_EQ(inner->instance()->name(), "Gun_0");
}

} // namespace

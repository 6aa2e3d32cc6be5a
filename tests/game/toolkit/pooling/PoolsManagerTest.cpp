/*
 * Drives pooled objects through their whole life: preloaded or built on demand, handed out,
 * released, parked, reused and finally destroyed, along with the orders of calls that go wrong.
 * Objects are taken through the static PoolsManager calls, which work with the manager present in
 * the scene or fall back to plain copies when there is none. A Probe on each copy counts the hooks
 * it receives, while pool counts and captured log messages show what the manager did. Destruction
 * is deferred, so tests flush the scene before they check that a handle has gone dead.
 */
#include "game/toolkit/pooling/PoolsManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/pooling/PooledObjectListener.h"
#include "game/toolkit/pooling/TransformExtensions.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VARN::Toolkit::Pooling;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

// Records the hooks a pooled copy goes through.
struct Probe : engine::Component, PooledObjectListener {
    // Counts start at zero for a new copy and are not cleared on reuse, so a second hand-out shows
    // as 2. That is how tests tell a reused copy from a new one.
    int enables = 0, disables = 0, resets = 0, releases = 0;
    std::vector<std::string>* journal = nullptr;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnReset() override {
        ++resets;
        if (journal) {
            journal->push_back("reset " + gameObject().name());
        }
    }
    void OnRelease() override { ++releases; }
};

// The lambda captures by value because the template stores the factory and calls it long after
// this function has returned. Without the PooledObject component the copy carries nothing that
// ties it to a pool.
ObjectTemplate::Factory ProbeFactory(const std::string& name, bool withPooledObject = true) {
    return [name, withPooledObject](engine::Scene& s, GameObject* parent) {
        GameObject* go = s.CreateObject(name, parent);
        if (withPooledObject) {
            go->AddComponent<PooledObject>();
        }
        go->AddComponent<Probe>();
        return go;
    };
}

class PoolsTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: world needs the scene in its
    // initializer, and the template goes away before the scene does.
    engine::Scene scene;
    ObjectTemplate bullet{"Bullet", ProbeFactory("Bullet")};
    GameObject* world = scene.CreateObject("World");

    // Preloading happens while the component is added; tests read the pool's counts right after
    // this call without running a frame.
    PoolsManager* MakeManager(std::vector<PreloadTemplate> preload = {}) {
        return scene.CreateObject("Pools")->AddComponent<PoolsManager>(std::move(preload));
    }
    // A null parent means world here, so this helper can't ask for a copy without a parent. The
    // position is one a test can recognise, and the quaternion, with w first, is the identity.
    Probe* Take(const ObjectTemplate& tpl, GameObject* parent = nullptr, bool active = true) {
        return PoolsManager::InstantiateTemplate<Probe>(scene, tpl, parent ? parent : world,
                                                        glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), active);
    }
};

TEST_F(PoolsTest, PreloadedInstancesAreReusedOldestFirstThenThePoolGrows) {
    auto* manager = MakeManager({{bullet.handle(), 3}});
    // The reference is kept while the pool grows, so the counts read later are those of the same
    // pool.
    Pool& pool = manager->GetPoolFromTemplate(bullet);
    ASSERT_EQ(pool.FreeCount(), 3u);
    EXPECT_EQ(pool.totalObjectsCount, 3);

    std::vector<std::string> names;
    // Three copies are preloaded and four are taken: Bullet_0 to Bullet_2 come out in the order
    // they were made, then the empty pool builds Bullet_3, which raises the total from 3 to 4.
    for (int i = 0; i < 4; ++i) {
        Probe* p = Take(bullet);
        ASSERT_NE(p, nullptr);
        names.push_back(p->gameObject().name());
        EXPECT_EQ(p->gameObject().parent(), world);
        EXPECT_TRUE(p->gameObject().activeInHierarchy());
        EXPECT_EQ(p->transform().localPosition(), glm::vec3(1, 2, 3));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bullet_0", "Bullet_1", "Bullet_2", "Bullet_3"}));
    EXPECT_EQ(pool.totalObjectsCount, 4);
    EXPECT_EQ(pool.UsedCount(), 4u);
    EXPECT_EQ(pool.FreeCount(), 0u);
}

TEST_F(PoolsTest, ReleaseParksAndReuseHandsTheSameObjectBackWithHooks) {
    auto* manager = MakeManager();
    Probe* first = Take(bullet);
    ASSERT_NE(first, nullptr);
    // Built under an inactive staging node, so OnEnable runs once, in place.
    EXPECT_EQ(first->enables, 1);
    EXPECT_EQ(first->resets, 1);

    // Parking switches the object off and moves it under the manager's container, which accounts
    // for the one OnDisable next to the one OnRelease.
    PoolsManager::ReleaseObject(&first->gameObject());
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->gameObject().parent(), manager->poolsContainer());
    EXPECT_EQ(first->releases, 1);
    EXPECT_EQ(first->disables, 1);
    EXPECT_FALSE(first->GetComponent<PooledObject>()->Used());

    Probe* again = Take(bullet);
    // The pointer comparison is the proof of reuse; the second reset and enable show that the
    // hooks run again on a copy that already existed, and the total of 1 that nothing else was
    // built.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->resets, 2);
    EXPECT_EQ(again->enables, 2);
    EXPECT_EQ(manager->GetPoolFromTemplate(bullet).totalObjectsCount, 1);

    // Requested inactive: handed out without running OnEnable.
    PoolsManager::ReleaseObject(&again->gameObject());
    Probe* inactive = Take(bullet, nullptr, false);
    EXPECT_FALSE(inactive->gameObject().activeSelf());
    // Still 2 from the earlier hand-outs. The copy counts as used all the same, so being used does
    // not depend on being active.
    EXPECT_EQ(inactive->enables, 2);
    EXPECT_TRUE(inactive->GetComponent<PooledObject>()->Used());
}

TEST_F(PoolsTest, ResetReachesListenersOnInactiveDescendants) {
    ObjectTemplate nested("Nested", [](engine::Scene& s, GameObject* parent) {
        GameObject* go = s.CreateObject("Nested", parent);
        go->AddComponent<PooledObject>();
        GameObject* child = s.CreateObject("Child", go);
        child->AddComponent<Probe>();
        // The child is already inactive when the hooks are sent, so a search limited to active
        // objects would miss its Probe and both counts would stay at 0.
        child->SetActive(false);
        return go;
    });
    MakeManager();
    auto* root = PoolsManager::InstantiateTemplate<GameObject>(scene, nested, world);
    Probe* inner = root->Find("Child")->GetComponent<Probe>();
    EXPECT_EQ(inner->resets, 1);
    PoolsManager::ReleaseObject(root);
    EXPECT_EQ(inner->releases, 1);
}

TEST_F(PoolsTest, WrongReleasesOnlyWarnAndNeverDuplicateAnEntry) {
    auto* manager = MakeManager();
    Probe* p = Take(bullet);
    PooledObject* po = p->GetComponent<PooledObject>();
    Pool& pool = manager->GetPoolFromTemplate(bullet);

    LogCapture log;
    PoolsManager::ReleaseObject(&p->gameObject());
    // The second release is refused before it changes anything. If it added the object again, the
    // free count would be 2 and two later requests could receive the same object.
    PoolsManager::ReleaseObject(&p->gameObject());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Releasing a non used object"), 1);
    EXPECT_EQ(pool.FreeCount(), 1u);
    EXPECT_EQ(p->releases, 1);

    // An object claiming a pool that does not exist.
    ObjectTemplate other("Other", ProbeFactory("Other"));
    Probe* q = Take(other);
    // This changes just the id the object claims; no pool answers to that number, so the release
    // warns and leaves the object active where it is.
    q->GetComponent<PooledObject>()->AddToPool(987654);
    PoolsManager::ReleaseObject(&q->gameObject());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Releasing used object but no pool found"), 1);
    EXPECT_TRUE(q->gameObject().activeSelf());

    // An object claiming the right pool that the pool never handed out.
    Probe* stranger = Take(other);
    // The claimed id is real this time, so looking up the pool succeeds. What stops the release is
    // the pool's own record of what it handed out. Accepting the object would let a "Bullet"
    // request return an "Other".
    stranger->GetComponent<PooledObject>()->AddToPool(po->PoolId());
    PoolsManager::ReleaseObject(&stranger->gameObject());
    EXPECT_EQ(log.Count(LogLevel::Warning, "did not hand out"), 1);
    EXPECT_EQ(pool.FreeCount(), 1u);
    EXPECT_EQ(Take(bullet), p); // still only the genuine parked one
}

TEST_F(PoolsTest, WithoutManagerPooledTemplatesArePlainCopiesThatReleaseDestroys) {
    LogCapture log;
    Probe* p = Take(bullet);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "whereas ther is no PoolsManager"), 1);
    // -1 marks a copy that belongs to no pool, which is why releasing it destroys it.
    EXPECT_EQ(p->GetComponent<PooledObject>()->PoolId(), -1);
    EXPECT_EQ(p->gameObject().parent(), world);
    EXPECT_EQ(p->enables, 1);
    // Take the handle before the release: the object is freed by the flush and p must not be used
    // after that, while the handle can still be tested and then reads false.
    auto h = p->gameObject().handle();
    PoolsManager::ReleaseObject(&p->gameObject());
    scene.FlushDestroyed();
    EXPECT_FALSE(h);
    EXPECT_EQ(log.Count(LogLevel::Warning, "destroyed whereas not ready"), 0);
}

TEST_F(PoolsTest, UnpooledTemplatesAreBuiltAndDestroyed) {
    MakeManager();
    // The last argument marks the template as not pooled. A manager is present, yet the copy
    // bypasses it, and unlike a pooled template without a manager this logs nothing.
    ObjectTemplate plain("Plain", ProbeFactory("Plain", false), false);
    LogCapture log;
    Probe* p = Take(plain);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(log.entries().size(), 0u);
    auto h = p->gameObject().handle();
    PoolsManager::ReleaseObject(&p->gameObject());
    scene.FlushDestroyed();
    EXPECT_FALSE(h);
}

TEST_F(PoolsTest, DestroyingBehindTheManagersBackWarnsAndThePoolForgetsIt) {
    auto* manager = MakeManager({{bullet.handle(), 2}});
    Pool& pool = manager->GetPoolFromTemplate(bullet);
    Probe* used = Take(bullet);
    // Two copies are preloaded and one was taken, so the container's first child is the one still
    // parked. The test then destroys one used and one parked copy, to cover both of the pool's
    // lists.
    GameObject* parked = manager->poolsContainer()->children()[0];

    LogCapture log;
    scene.Destroy(&used->gameObject());
    scene.Destroy(parked);
    scene.FlushDestroyed();
    // One warning for each of the two objects.
    EXPECT_EQ(log.Count(LogLevel::Warning, "destroyed whereas not ready"), 2);
    EXPECT_EQ(pool.UsedCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 0u);
    // The next request builds afresh rather than handing out a freed object.
    Probe* fresh = Take(bullet);
    ASSERT_NE(fresh, nullptr);
    // Numbering goes on after lost copies: 0 and 1 are gone and their names are not given out
    // again.
    EXPECT_EQ(fresh->gameObject().name(), "Bullet_2");
}

TEST_F(PoolsTest, ReleasingACopyWhoseParentWasJustDestroyedOnlyForgetsIt) {
    auto* manager = MakeManager();
    GameObject* section = scene.CreateObject("Section", world);
    Probe* p = Take(bullet, section);
    auto h = p->gameObject().handle();
    LogCapture log;
    scene.Destroy(section);
    // The copy still exists here but goes with its section at the next flush. Parking it would
    // leave the pool holding an object about to be freed, so the release has to drop it from both
    // lists, without a warning.
    PoolsManager::ReleaseObject(&p->gameObject());
    scene.FlushDestroyed();
    EXPECT_FALSE(h);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    Pool& pool = manager->GetPoolFromTemplate(bullet);
    EXPECT_EQ(pool.FreeCount() + pool.UsedCount(), 0u);
    EXPECT_NE(Take(bullet), nullptr);
}

TEST_F(PoolsTest, ReleaseAfterTheManagerIsGoneDestroysTheObject) {
    auto* manager = MakeManager();
    Probe* p = Take(bullet);
    auto h = p->gameObject().handle();
    LogCapture log;
    // The copy sits under World, not under the manager, so it does not go away as a child would;
    // the manager has to destroy what it handed out.
    scene.Destroy(&manager->gameObject());
    scene.FlushDestroyed();
    // The manager took its instances with it.
    EXPECT_FALSE(h);

    // A copy handed out by a manager that is being destroyed: released in the same frame.
    auto* second = MakeManager();
    Probe* q = Take(bullet);
    auto qh = q->gameObject().handle();
    scene.Destroy(&second->gameObject());
    // The manager is marked destroyed but not yet flushed. The release must cope with that
    // half-gone state and still end with the copy destroyed and no warning.
    PoolsManager::ReleaseObject(&q->gameObject());
    scene.FlushDestroyed();
    EXPECT_FALSE(qh);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(PoolsTest, ClearDestroysEveryInstanceButKeepsThePools) {
    auto* manager = MakeManager({{bullet.handle(), 2}});
    Probe* used = Take(bullet);
    auto h = used->gameObject().handle();
    LogCapture log;
    // Used and parked copies both go. Since the manager does this itself, the warning about
    // objects destroyed behind its back must not appear.
    manager->Clear();
    scene.FlushDestroyed();
    EXPECT_FALSE(h);
    EXPECT_EQ(manager->poolsContainer()->children().size(), 0u);
    EXPECT_EQ(manager->PoolCount(), 1u);
    EXPECT_EQ(manager->GetPoolFromTemplate(bullet).totalObjectsCount, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Clear sets the count back to 0 and numbering starts over, unlike after copies are destroyed
    // one by one.
    EXPECT_EQ(Take(bullet)->gameObject().name(), "Bullet_0");
}

TEST_F(PoolsTest, SaveCurrentToPreloadingRecordsTheCountsReached) {
    auto* manager = MakeManager();
    ObjectTemplate casing("Casing", ProbeFactory("Casing"));
    for (int i = 0; i < 3; ++i) {
        Take(bullet);
    }
    Take(casing);
    manager->SaveCurrentToPreloading();
    ASSERT_EQ(manager->preloadTemplates().size(), 2u);
    int total = 0;
    for (const PreloadTemplate& e : manager->preloadTemplates()) {
        // Three bullets and one casing give 4. The sum also proves that each template has its own
        // entry: two bullet entries would give 6 and two casing entries 2.
        total += e.preloadCount;
        EXPECT_EQ(e.preloadCount, e.templateRef.Get() == &bullet ? 3 : 1);
    }
    EXPECT_EQ(total, 4);
}

TEST_F(PoolsTest, BadInputIsRefusedWithAMessage) {
    LogCapture log;
    // The first entry has a null template and is skipped; the second has a valid template but a
    // count of -2, which preloads nothing. Each gets its own warning, and the manager stays usable
    // for the requests below.
    auto* manager = MakeManager({{engine::Handle<ObjectTemplate>{}, 3}, {bullet.handle(), -2}});
    EXPECT_EQ(manager->GetPoolFromTemplate(bullet).totalObjectsCount, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no template"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "negative preload count"), 1);
    ObjectTemplate broken("Broken", [](engine::Scene&, GameObject*) { return nullptr; });
    EXPECT_EQ(Take(broken), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "built nothing"), 1);
    ObjectTemplate empty("Empty", nullptr);
    EXPECT_EQ(Take(empty), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "no factory"), 1);

    GameObject* doomed = scene.CreateObject("Doomed");
    // Without a flush the pointer is still valid to pass, so this tests a parent marked as
    // destroyed, not a dangling one.
    scene.Destroy(doomed);
    EXPECT_EQ(Take(bullet, doomed), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "is destroyed"), 1);

    // These check nothing afterwards; the test passes if null is accepted without a crash.
    PoolsManager::ReleaseObject(nullptr);
    PoolsManager::ReleasePooledObject(nullptr);
    PoolsManager::ReleaseAllPooledChildren(nullptr);
}

TEST_F(PoolsTest, ATemplateIdentityReusedByANewTemplateNeverHandsOutOldCopies) {
    auto* manager = MakeManager();
    auto first = std::make_unique<ObjectTemplate>("First", ProbeFactory("First"));
    Probe* old = Take(*first);
    // The old copy has to be parked first: it is the one a pool matched by slot index alone would
    // wrongly hand out for the new template.
    PoolsManager::ReleaseObject(&old->gameObject());
    const uint32_t index = first->handleIndex();
    first.reset();
    // Handle slots are recycled; keep making templates until one lands on the freed slot.
    std::vector<std::unique_ptr<ObjectTemplate>> made;
    ObjectTemplate* reuse = nullptr;
    for (int i = 0; i < 64 && !reuse; ++i) {
        // Every template made stays alive in the vector, so each try has to take a different slot
        // until the freed one comes up.
        made.push_back(std::make_unique<ObjectTemplate>("Second", ProbeFactory("Second")));
        if (made.back()->handleIndex() == index) {
            reuse = made.back().get();
        }
    }
    if (!reuse) {
        // If 64 tries miss the slot, the case was not exercised, and a skip reports that where a
        // pass would hide it.
        GTEST_SKIP() << "handle slot not recycled";
    }
    Probe* fresh = Take(*reuse);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->gameObject().name(), "Second_0");
    EXPECT_EQ(manager->GetPoolFromTemplate(*reuse).FreeCount(), 0u);
}

TEST_F(PoolsTest, DelayedReleaseWaitsGameTime) {
    auto* manager = MakeManager();
    Probe* p = Take(bullet);
    scene.sequences().Start(PoolsManager::DelayReleaseObject(p->gameObject().handle(), 0.5f));
    // At half speed a frame of 0.1 s adds 0.05 s of game time. Nine frames reach 0.45 s, short of
    // the 0.5 s delay, although 0.9 s of real time has passed.
    scene.clock().SetTimeScale(0.5f);
    for (int i = 0; i < 9; ++i) {
        scene.Frame(0.1); // 0.45 s of game time
    }
    EXPECT_TRUE(p->GetComponent<PooledObject>()->Used());
    // The tenth frame lands right on 0.5 s, where rounding could go either way; the eleventh
    // brings 0.55 s and is clearly past it.
    scene.Frame(0.1);
    scene.Frame(0.1);
    EXPECT_FALSE(p->GetComponent<PooledObject>()->Used());
    EXPECT_EQ(p->gameObject().parent(), manager->poolsContainer());

    // A delayed release of an object destroyed meanwhile does nothing.
    ObjectTemplate plain("Plain", ProbeFactory("Plain", false), false);
    Probe* gone = Take(plain);
    // The routine is given a handle and not a pointer, so after the wait it can tell that the
    // object is gone. Each 0.5 s frame below gives 0.25 s of game time, well past the 0.1 s delay.
    scene.sequences().Start(PoolsManager::DelayReleaseObject(gone->gameObject().handle(), 0.1f));
    scene.Destroy(&gone->gameObject());
    scene.Frame(0.5);
    scene.Frame(0.5);
}

TEST_F(PoolsTest, ClearChildrenReleasesPooledAndDestroysTheRest) {
    auto* manager = MakeManager();
    GameObject* list = scene.CreateObject("List", world);
    for (int i = 0; i < 5; ++i) {
        Take(bullet, list);
    }
    GameObject* label = scene.CreateObject("Label", list);
    auto labelHandle = label->handle();
    // Each release moves a copy out of the list while its children are being cleared. Five free
    // copies at the end show that none was skipped by that change.
    TransformExtensions::ClearChildren(list->transform());
    scene.FlushDestroyed();
    EXPECT_EQ(manager->GetPoolFromTemplate(bullet).FreeCount(), 5u);
    EXPECT_FALSE(labelHandle);
    EXPECT_TRUE(list->children().empty());
    // Just the children are cleared; the parent itself has to survive.
    EXPECT_FALSE(list->destroyed());
}

} // namespace

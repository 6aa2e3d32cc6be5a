/*
 * Drives small scenes through frames, destruction, activation and re-parenting, and compares the
 * hooks that ran, in order, with an expected list. Many tests attach Recorder components, which
 * append "tag:hook" to the test's log and can call back into the scene from Update or OnDestroy.
 * Clearing the log between steps limits a comparison to what happened since. Where an error is
 * expected, a LogCapture counts the messages. The log is declared before the scene because
 * destroying the scene still runs OnDestroy on what is left, and that writes to the log.
 */
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::Scene;
using Log = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

// Does not own the log, which must outlive the component. A callback runs after its hook's own
// line is written, so whatever the callback causes appears later in the log.
struct Recorder : Component {
    Log* log = nullptr;
    std::string tag;
    std::function<void()> onDestroy;
    std::function<void()> onUpdate;
    Recorder(Log* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ":Awake"); }
    void OnEnable() override { log->push_back(tag + ":OnEnable"); }
    void Start() override { log->push_back(tag + ":Start"); }
    void Update() override {
        log->push_back(tag + ":Update");
        // Calling an empty std::function throws, so tests that set no callback depend on this
        // check.
        if (onUpdate) {
            onUpdate();
        }
    }
    void FixedUpdate() override { log->push_back(tag + ":FixedUpdate"); }
    void LateUpdate() override { log->push_back(tag + ":LateUpdate"); }
    void OnDisable() override { log->push_back(tag + ":OnDisable"); }
    void OnDestroy() override {
        log->push_back(tag + ":OnDestroy");
        if (onDestroy) {
            onDestroy();
        }
    }
};

TEST(SceneLifecycle, HooksRunInDocumentedOrderAndDestroyIsDeferred) {
    Log log;
    Scene scene;
    GameObject* go = scene.CreateObject("a");
    go->AddComponent<Recorder>(&log, "a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // frame.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    log.clear();
    scene.Frame(kFrame);
    EXPECT_EQ(log, (Log{"a:Start", "a:Update", "a:FixedUpdate", "a:LateUpdate"}));
    log.clear();
    auto handle = go->handle();
    scene.Destroy(go);
    EXPECT_TRUE(handle.Get() != nullptr) << "destroy waits for the end of the frame";
    scene.Frame(kFrame);
    // An object destroyed between frames still gets its updates in the next one; OnDisable and
    // OnDestroy follow after LateUpdate.
    EXPECT_EQ(log, (Log{"a:Update", "a:FixedUpdate", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(SceneLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Log log;
    Scene scene;
    GameObject* go = scene.CreateObject("a");
    auto* a = go->AddComponent<Recorder>(&log, "a");
    bool added = false;
    a->onUpdate = [&] {
        // Without the flag, each later Update of a would add one more component and the second
        // expected list would not hold.
        if (!added) {
            added = true;
            go->AddComponent<Recorder>(&log, "b");
        }
    };
    scene.Frame(kFrame);
    // b wakes in the middle of a's Update, but it has not started, so it gets no FixedUpdate or
    // LateUpdate in this frame either.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "b:Awake", "b:OnEnable",
                        "a:FixedUpdate", "a:LateUpdate"}));
    log.clear();
    scene.Frame(kFrame);
    // b:Start comes before a:Update: pending starts run ahead of the update pass, not just before
    // their own component's Update.
    EXPECT_EQ(log, (Log{"b:Start", "a:Update", "b:Update", "a:FixedUpdate", "b:FixedUpdate", "a:LateUpdate",
                        "b:LateUpdate"}));
}

TEST(SceneLifecycle, DestroyedComponentStopsAtOnceAndGoesAtFrameEnd) {
    Log log;
    Scene scene;
    GameObject* go = scene.CreateObject("a");
    auto* a = go->AddComponent<Recorder>(&log, "a");
    auto* b = go->AddComponent<Recorder>(&log, "b");
    // This frame lets b start, so that its missing Update later can only come from Destroy and not
    // from a pending Start.
    scene.Frame(kFrame);
    log.clear();
    a->onUpdate = [&] { scene.Destroy(b); };
    // Taken before the frame, because the raw pointer b must not be used once the component has
    // been freed.
    Handle<Component> hb = b->handle<Component>();
    scene.Frame(kFrame);
    // Destroying a component silences it at once, even in the running update pass. Destroying a
    // whole object does not: its components finish the frame.
    EXPECT_EQ(log, (Log{"a:Update", "a:FixedUpdate", "a:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_EQ(hb.Get(), nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>(), a);
    EXPECT_EQ(scene.ComponentCount(), 1u);
}

TEST(SceneLifecycle, ChildrenGoBeforeParentsAndOnDestroyMayDestroyMore) {
    Log log;
    Scene scene;
    GameObject* root = scene.CreateObject("root");
    GameObject* child = scene.CreateObject("child", root);
    GameObject* other = scene.CreateObject("other");
    GameObject* third = scene.CreateObject("third");
    root->AddComponent<Recorder>(&log, "root");
    child->AddComponent<Recorder>(&log, "child");
    auto* o = other->AddComponent<Recorder>(&log, "other");
    third->AddComponent<Recorder>(&log, "third");
    // A chain: destroying root destroys other from OnDestroy, which destroys third.
    root->GetComponent<Recorder>()->onDestroy = [&] { scene.Destroy(other); };
    o->onDestroy = [&] {
        scene.Destroy(third);
        scene.Destroy(third); // already going: ignored
    };
    scene.FlushDestroyed();
    log.clear();
    scene.Destroy(root);
    // A single flush must follow the chain to its end: root's OnDestroy adds other, and other's
    // adds third. The child's two hooks both come before root's, and the repeated Destroy of third
    // adds no second pair of lines.
    scene.FlushDestroyed();
    EXPECT_EQ(log, (Log{"child:OnDisable", "child:OnDestroy", "root:OnDisable", "root:OnDestroy",
                        "other:OnDisable", "other:OnDestroy", "third:OnDisable", "third:OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_TRUE(scene.roots().empty());
}

TEST(SceneLifecycle, FlushInsideAFrameWaitsForTheFrameEnd) {
    Log log;
    Scene scene;
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    auto* ra = a->AddComponent<Recorder>(&log, "a");
    b->AddComponent<Recorder>(&log, "b");
    scene.Frame(kFrame);
    log.clear();
    // Freeing b in the middle of the update loop would leave the loop with a dangling pointer.
    ra->onUpdate = [&] {
        scene.Destroy(b);
        scene.FlushDestroyed();
        scene.Clear();
    };
    scene.Frame(kFrame);
    // Clear is deferred like the flush, so both objects finish the frame. b goes first because it
    // was destroyed before Clear reached a.
    EXPECT_EQ(log, (Log{"a:Update", "b:Update", "a:FixedUpdate", "b:FixedUpdate", "a:LateUpdate",
                        "b:LateUpdate", "b:OnDisable", "b:OnDestroy", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(SceneLifecycle, ComponentAddedFromOnDestroyIsDestroyedWithItsObject) {
    Log log;
    Scene scene;
    GameObject* go = scene.CreateObject("a");
    auto* a = go->AddComponent<Recorder>(&log, "a");
    // go has to stay usable while the OnDestroy of its components runs. The late component still
    // gets Awake and OnEnable, then OnDisable and OnDestroy within the same flush.
    a->onDestroy = [&] { go->AddComponent<Recorder>(&log, "late"); };
    scene.Destroy(go);
    scene.FlushDestroyed();
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy", "late:Awake", "late:OnEnable",
                        "late:OnDisable", "late:OnDestroy"}));
    EXPECT_EQ(scene.ComponentCount(), 0u);
    scene.Frame(kFrame); // nothing dangling in the update list
}

TEST(SceneLifecycle, ActivationCascadesAndRespectsChildOwnFlag) {
    Log log;
    Scene scene;
    GameObject* root = scene.CreateObject("root");
    GameObject* child = scene.CreateObject("child", root);
    GameObject* hidden = scene.CreateObject("hidden", root);
    child->AddComponent<Recorder>(&log, "child");
    // Set before the component is added, so its OnEnable is held back while Awake still runs.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(&log, "hidden");
    EXPECT_EQ(log, (Log{"child:Awake", "child:OnEnable", "hidden:Awake"})) << "Awake even when inactive";
    log.clear();
    root->SetActive(false);
    // hidden logs nothing because it was inactive already: OnDisable marks a change of the
    // effective state, not each SetActive above it.
    EXPECT_EQ(log, (Log{"child:OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    log.clear();
    scene.Frame(kFrame);
    EXPECT_TRUE(log.empty()) << "nothing runs under an inactive parent, not even Start";
    root->SetActive(true);
    // Turning the root on again wakes child alone, since hidden's own flag is still false.
    EXPECT_EQ(log, (Log{"child:OnEnable"}));
    EXPECT_FALSE(hidden->activeInHierarchy());
    log.clear();
    scene.Frame(kFrame);
    // Start was not lost while the parent was off; it comes in the first frame in which child is
    // active.
    EXPECT_EQ(log, (Log{"child:Start", "child:Update", "child:FixedUpdate", "child:LateUpdate"}));

    // Re-parenting under an inactive parent deactivates; back to a root re-activates.
    GameObject* off = scene.CreateObject("off");
    off->SetActive(false);
    log.clear();
    child->SetParent(off);
    EXPECT_EQ(log, (Log{"child:OnDisable"}));
    child->SetParent(nullptr);
    // The log was not cleared after the first move, so it shows both changes. Each hook runs
    // inside SetParent, without waiting for a frame.
    EXPECT_EQ(log, (Log{"child:OnDisable", "child:OnEnable"}));
}

TEST(SceneLifecycle, SetActiveFromInsideItsOwnOnDisableIsRefused) {
    engine::LogCapture capture;
    Log log;
    Scene scene;
    GameObject* go = scene.CreateObject("a");
    struct Flipper : Component {
        // Runs while the outer SetActive(false) is still at work on the same object. The nested
        // call is refused with an error, so the object ends inactive.
        void OnDisable() override { gameObject().SetActive(true); }
    };
    go->AddComponent<Flipper>();
    go->SetActive(false);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "already being activated"), 1);
}

TEST(SceneLifecycle, SetParentRefusesCyclesAndDestroyedObjects) {
    engine::LogCapture capture;
    Scene scene;
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b", a);
    GameObject* gone = scene.CreateObject("gone");
    // b is a child of a, so this would close a loop. The two later refusals are a parent that is
    // being destroyed and a child that is being destroyed; each of the three logs one error.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    scene.Destroy(gone);
    b->SetParent(gone);
    EXPECT_EQ(b->parent(), a);
    gone->SetParent(a);
    EXPECT_EQ(gone->parent(), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3);
    scene.FlushDestroyed();
    // a and b survive the flush: had b moved under gone, it would have been destroyed along with
    // it.
    EXPECT_EQ(scene.ObjectCount(), 2u);
    EXPECT_EQ(scene.CreateObject("x", a)->parent(), a);
}

TEST(SceneLifecycle, SetParentKeepsWorldPose) {
    Scene scene;
    GameObject* p = scene.CreateObject("p");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 2});
    GameObject* c = scene.CreateObject("c");
    c->transform().SetPosition({12, 4, 0});
    // World values stay and local ones are recomputed: x is (12 - 10) / 2 = 1 in the parent's
    // space, and the local scale must become 0.5 for the world scale to stay 2 * 0.5 = 1.
    c->SetParent(p);
    EXPECT_NEAR(c->transform().position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(c->transform().position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(c->transform().localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(c->transform().lossyScale().x, 1.0f, 1e-5f);
}

TEST(SceneLifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture capture;
    Log log;
    Scene scene;
    GameObject* go = scene.CreateObject("bad");
    auto* a = go->AddComponent<Recorder>(&log, "a");
    a->onUpdate = [] { throw std::runtime_error("boom"); };
    go->AddComponent<Recorder>(&log, "b");
    scene.Frame(kFrame);
    // b was added after a, so its line shows that the update pass went on past the throwing
    // component.
    EXPECT_NE(std::find(log.begin(), log.end(), "b:Update"), log.end());
    // The message names the hook, the object and the exception's text.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Update of a component on bad threw: boom"), 1);
}

TEST(SceneLifecycle, TeardownEndsEvenWhenOnDestroyKeepsCreatingObjects) {
    engine::LogCapture capture;
    int created = 0;
    struct Phoenix : Component {
        int* count;
        explicit Phoenix(int* c) : count(c) {}
        void OnDestroy() override {
            ++*count;
            // Each destroyed component leaves a new one behind, so a teardown that ran until the
            // scene was empty would not end.
            scene().CreateObject("again")->AddComponent<Phoenix>(count);
        }
    };
    {
        // The inner block destroys the scene before the checks. The counter lives outside it
        // because OnDestroy still writes there during teardown.
        Scene scene;
        scene.CreateObject("first")->AddComponent<Phoenix>(&created);
    }
    // How many rounds teardown allows is left open; what counts is that it ends and reports the
    // problem once.
    EXPECT_GE(created, 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "during teardown"), 1);
}

TEST(SceneLookup, FindsComponentsOnSelfAncestorsAndDescendants) {
    Log log;
    Scene scene;
    GameObject* root = scene.CreateObject("root");
    GameObject* mid = scene.CreateObject("mid", root);
    GameObject* leaf = scene.CreateObject("leaf", mid);
    auto* top = root->AddComponent<Recorder>(&log, "top");
    auto* deep = leaf->AddComponent<Recorder>(&log, "deep");
    // The search starts at the object itself, so leaf finds its own component before the one on
    // root. mid has none and goes on up.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), deep);
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), top);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), deep);
    leaf->SetActive(false);
    // Inactive objects are skipped unless true is passed.
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), deep);
    EXPECT_EQ(root->Find("mid/leaf"), leaf);
    EXPECT_EQ(root->Find("mid/nope"), nullptr);
    // leaf is still inactive here: lookup by name or path finds it all the same.
    EXPECT_EQ(scene.Find("leaf"), leaf);
    EXPECT_EQ(scene.FindComponent<Recorder>(), top);
}

} // namespace

/*
 * Checks that handles to objects and components read null once their target has been destroyed and
 * flushed, and still do when its slot serves a new object. The second test covers null handles,
 * and equality and hashing by value.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::Scene;

struct Marker : Component {};

TEST(Handle, ReadsNullAfterDestroyEvenWhenTheSlotIsReused) {
    Scene scene;
    GameObject* go = scene.CreateObject("a");
    auto* m = go->AddComponent<Marker>();
    Handle<GameObject> hGo = go->handle();
    Handle<Marker> hM = m->handle<Marker>();
    Handle<Component> hBase = hM; // converts to a base handle
    EXPECT_EQ(hBase.Get(), m);
    const uint32_t oldIndex = hGo.index();

    scene.Destroy(go);
    scene.FlushDestroyed();
    EXPECT_EQ(hGo.Get(), nullptr);
    EXPECT_EQ(hM.Get(), nullptr);
    EXPECT_EQ(hBase.Get(), nullptr);
    EXPECT_FALSE(hGo);
    EXPECT_FALSE(hGo.IsNull()) << "the value stays; only the target is gone";

    // New objects take the freed slots; the old handles must not see them.
    bool reused = false;
    // Whichever of the four new objects gets the old index, the flag keeps it. Without a reuse the
    // null checks after the loop would prove little, hence the EXPECT_TRUE.
    for (int i = 0; i < 4; ++i) {
        GameObject* fresh = scene.CreateObject("fresh");
        reused = reused || fresh->handle().index() == oldIndex;
        EXPECT_NE(fresh->handle(), hGo);
    }
    EXPECT_TRUE(reused);
    EXPECT_EQ(hGo.Get(), nullptr);
    EXPECT_EQ(hM.Get(), nullptr);
}

TEST(Handle, NullAndValueSemantics) {
    Handle<GameObject> none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_EQ(Handle<GameObject>::From(nullptr), none);

    Scene scene;
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    // The handle of a goes in twice: equal handles must hash alike for the set to end at 2.
    std::unordered_set<Handle<GameObject>> set{a->handle(), b->handle(), a->handle()};
    EXPECT_EQ(set.size(), 2u);
    Handle<GameObject> copy = a->handle();
    EXPECT_EQ(copy->name(), "a");
    copy.Reset();
    EXPECT_TRUE(copy.IsNull());
}

} // namespace

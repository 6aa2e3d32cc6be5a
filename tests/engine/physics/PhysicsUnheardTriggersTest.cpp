// Trigger overlaps are tested only where a component may hear them: the overlap of two quiet
// objects reports nothing, and hearing starts with the first component that listens.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr double kStep = 1.0 / 60.0;

struct Quiet : Component {
    void Update() override {}
};
struct HearsEnter : Component {
    std::vector<std::string>* out = nullptr;
    explicit HearsEnter(std::vector<std::string>* o) : out(o) {}
    void OnTriggerEnter(Collider& other) override { out->push_back("enter " + other.gameObject().name()); }
};
struct HearsExitOnly : Component {
    void OnTriggerExit(Collider&) override {}
};
struct HearsCollisions : Component {
    void OnCollisionEnter(const Collision&) override {}
};
// A listener's subclass inherits its hearing.
struct DerivedFromListener : HearsExitOnly {
    void Update() override {}
};

static_assert(!kMayHearContacts<Component>);
static_assert(!kMayHearContacts<Quiet>);
static_assert(kMayHearContacts<HearsEnter>);
static_assert(kMayHearContacts<HearsExitOnly>);
static_assert(kMayHearContacts<HearsCollisions>);
static_assert(kMayHearContacts<DerivedFromListener>);

// A kinematic trigger box sliding through a static box, as a zombie's hit zone through a wall.
struct Crossing {
    Scene scene;
    GameObject* wall = nullptr;
    GameObject* zone = nullptr;

    Crossing() {
        wall = scene.CreateObject("wall");
        wall->AddComponent<BoxCollider>(BoxColliderDef{.size = {1, 1, 1}});
        zone = scene.CreateObject("zone");
        zone->transform().SetPosition({-3, 0, 0});
        zone->AddComponent<BoxCollider>(BoxColliderDef{.size = {0.5f, 0.5f, 0.5f}, .isTrigger = true});
        zone->AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
        zone->AddComponent<Quiet>();
    }
    // Moves the zone to x and runs a frame; returns how many events the step reported.
    size_t MoveTo(float x) {
        zone->transform().SetPosition({x, 0, 0});
        scene.Frame(kStep);
        return PhysicsWorld::Get(scene).events().size();
    }
};

TEST(PhysicsUnheardTriggers, QuietObjectsReportNothingUntilAListenerJoins) {
    Crossing c;
    EXPECT_FALSE(c.wall->HearsContacts());
    EXPECT_FALSE(c.zone->HearsContacts());
    EXPECT_EQ(c.MoveTo(-2.0f), 0u);
    EXPECT_EQ(c.MoveTo(0.0f), 0u); // overlapping, but nobody hears it
    EXPECT_EQ(c.MoveTo(0.1f), 0u);

    // A listener added during the overlap hears it enter at the next step, then its exit.
    std::vector<std::string> heard;
    c.wall->AddComponent<HearsEnter>(&heard);
    EXPECT_TRUE(c.wall->HearsContacts());
    EXPECT_EQ(c.MoveTo(0.2f), 1u);
    EXPECT_EQ(heard, std::vector<std::string>{"enter zone"});
    EXPECT_EQ(c.MoveTo(3.0f), 1u); // the exit
    EXPECT_EQ(c.MoveTo(0.0f), 1u);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter zone", "enter zone"}));
}

TEST(PhysicsUnheardTriggers, ARemovedListenerLeavesNoStaleOverlap) {
    Crossing c;
    std::vector<std::string> heard;
    auto* listener = c.zone->AddComponent<HearsEnter>(&heard);
    EXPECT_EQ(c.MoveTo(0.0f), 1u);
    EXPECT_EQ(heard.size(), 1u);
    c.scene.Destroy(listener);
    EXPECT_EQ(c.MoveTo(0.1f), 1u); // the overlap ends with its last listener (an exit)...
    EXPECT_EQ(c.MoveTo(0.2f), 0u); // ...and stays quiet
    EXPECT_FALSE(c.zone->HearsContacts());
    // Back with a listener, still overlapping: a fresh enter, as for a new overlap.
    c.zone->AddComponent<HearsEnter>(&heard);
    EXPECT_EQ(c.MoveTo(0.0f), 1u);
    EXPECT_EQ(heard.size(), 2u);
}

} // namespace

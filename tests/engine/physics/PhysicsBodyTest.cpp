/*
 * Runs rigid bodies through scene frames or a single physics step and compares their poses,
 * velocities and callbacks with worked-out values. Small helpers build the floor and the balls,
 * and EventLog components on several objects append to one shared vector, which makes the order of
 * callbacks across objects visible. Forces given through AddForce are checked after a step,
 * whereas explosion impulses are read back from the velocity at once.
 */
#include "engine/log/Log.h"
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

struct EventLog : Component {
    // Not owned: the vector belongs to the test, and several components may append to the same
    // one.
    std::vector<std::string>* out;
    explicit EventLog(std::vector<std::string>* o) : out(o) {}
    void OnTriggerEnter(Collider& other) override {
        out->push_back(gameObject().name() + " enter " + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        out->push_back(gameObject().name() + " exit " + other.gameObject().name());
    }
    void OnCollisionEnter(const Collision& c) override {
        out->push_back(gameObject().name() + " hit " + c.gameObject->name());
        lastNormal = c.normal;
        lastImpulse = c.impulse;
    }
    // Overwritten by each OnCollisionEnter, so both fields describe the latest collision only;
    // trigger callbacks leave them alone.
    glm::vec3 lastNormal{0.0f};
    glm::vec3 lastImpulse{0.0f};
};

// The box is 1 high and centred at -0.5, which puts its top at y = 0. It gets no Rigidbody, so
// nothing makes it fall.
GameObject* Floor(Scene& scene) {
    GameObject* floor = scene.CreateObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>(BoxColliderDef{.size = {40, 1, 40}});
    return floor;
}

// With a radius of 0.5, a ball resting on Floor has its centre at y = 0.5. An omitted def means a
// default-constructed RigidbodyDef.
GameObject* Ball(Scene& scene, const std::string& name, glm::vec3 pos, RigidbodyDef def = {}) {
    GameObject* go = scene.CreateObject(name);
    go->transform().SetPosition(pos);
    go->AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.5f});
    go->AddComponent<Rigidbody>(def);
    return go;
}

// Sixty frames make one second of game time.
void RunFrames(Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) {
        scene.Frame(kStep);
    }
}

TEST(PhysicsBodies, FallRestOnTheFloorAndWriteTheirPoseBack) {
    Scene scene;
    Floor(scene);
    GameObject* ball = Ball(scene, "ball", {0, 5, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    RunFrames(scene, 10);
    EXPECT_LT(ball->transform().position().y, 5.0f);
    EXPECT_LT(rb->velocity().y, -1.0f);
    RunFrames(scene, 240);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    // Teleporting through the transform moves the body.
    ball->transform().SetPosition({3, 2, 0});
    RunFrames(scene, 1);
    EXPECT_NEAR(ball->transform().position().x, 3.0f, 1e-3f);
    // Without gravity it floats; frozen position axes stay put.
    rb->SetUseGravity(false);
    // Clears the fall speed gained in the frame after the teleport; with gravity off it would
    // otherwise carry on downwards.
    rb->SetVelocity({0, 0, 0});
    rb->SetConstraints(RigidbodyConstraints::FreezePositionX);
    // Asks for 5 m/s along X and Z. The frozen X axis swallows its share, while half a second
    // along Z gives 2.5 m.
    rb->AddForce({5, 0, 5}, ForceMode::VelocityChange);
    RunFrames(scene, 30);
    EXPECT_NEAR(ball->transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(ball->transform().position().z, 2.5f, 0.05f);
    EXPECT_GT(ball->transform().position().y, 1.9f);
}

TEST(PhysicsBodies, ForceModesScaleByMassAndTimeAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedVelocity; // after one step, for 10 units on a 2 kg body
    };
    // Force and Impulse are divided by the 2 kg mass, and Force and Acceleration are multiplied by
    // the 1/60 s step, giving about 0.083, 0.167, 5 and 10 m/s.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f / 60.0f},
        {ForceMode::Acceleration, 10.0f / 60.0f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        Scene scene;
        GameObject* go = Ball(scene, "b", {0, 0, 0}, RigidbodyDef{.mass = 2, .useGravity = false});
        go->GetComponent<Rigidbody>()->AddForce({10, 0, 0}, c.mode);
        // Stepping the world directly gives one step of known length, which the expected values
        // for Force and Acceleration depend on.
        PhysicsWorld::Get(scene).Step(static_cast<float>(kStep));
        EXPECT_NEAR(go->GetComponent<Rigidbody>()->velocity().x, c.expectedVelocity, 1e-3f)
            << static_cast<int>(c.mode);
    }
}

TEST(PhysicsBodies, ExplosionPushesAwayWithFalloffAndNothingBeyondItsRadius) {
    Scene scene;
    const RigidbodyDef def{.mass = 1, .useGravity = false};
    auto* nearBody = Ball(scene, "near", {1, 0, 0}, def)->GetComponent<Rigidbody>();
    auto* farBody = Ball(scene, "far", {0, 0, -3}, def)->GetComponent<Rigidbody>();
    auto* outside = Ball(scene, "outside", {0, 6, 0}, def)->GetComponent<Rigidbody>();
    for (Rigidbody* rb : {nearBody, farBody, outside}) {
        rb->AddExplosionForce(10.0f, {0, 0, 0}, 5.0f, 0.0f, ForceMode::Impulse);
    }
    // Read without a step in between: an impulse changes the velocity at once.
    const glm::vec3 vn = nearBody->velocity();
    const glm::vec3 vf = farBody->velocity();
    // The falloff is linear in the distance to the ball's centre, not its surface: at 1 m of a 5 m
    // radius the factor is 0.8, so 8 m/s; at 3 m it is 0.4, so 4 m/s.
    EXPECT_NEAR(vn.x, 10.0f * (1.0f - 1.0f / 5.0f), 1e-3f);
    EXPECT_NEAR(vf.z, -10.0f * (1.0f - 3.0f / 5.0f), 1e-3f);
    EXPECT_EQ(outside->velocity(), glm::vec3(0.0f));
    // The upwards modifier lifts what it pushes.
    auto* lifted = Ball(scene, "lifted", {2, 0, 0}, def)->GetComponent<Rigidbody>();
    // The ball is level with the blast, so without the upwards modifier of 1 it would be pushed
    // along X only.
    lifted->AddExplosionForce(10.0f, {0, 0, 0}, 5.0f, 1.0f, ForceMode::Impulse);
    EXPECT_GT(lifted->velocity().y, 0.5f);
}

TEST(PhysicsBodies, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    Scene scene;
    PhysicsWorld::Get(scene).SetGravity({0, 0, 0});
    GameObject* pusher = Ball(scene, "pusher", {0, 0, 0}, RigidbodyDef{.isKinematic = true});
    // The gap between the surfaces is 1.2 - 0.5 - 0.5 = 0.2, which the pusher closes in four
    // frames of 0.05.
    GameObject* ball = Ball(scene, "ball", {1.2f, 0, 0});
    for (int i = 0; i < 30; ++i) {
        pusher->transform().Translate({0.05f, 0, 0});
        scene.Frame(kStep);
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.5f, 1e-4f) << "physics never moves a kinematic body";
    // With the pusher at 1.5, a ball just touching it sits at 2.5; the limit of 2.3 leaves room
    // for some overlap while pushing.
    EXPECT_GT(ball->transform().position().x, 2.3f);
    // Switching to dynamic and back keeps working.
    auto* rb = pusher->GetComponent<Rigidbody>();
    rb->SetKinematic(false);
    rb->SetVelocity({0, 3, 0});
    scene.Frame(kStep);
    EXPECT_GT(pusher->transform().position().y, 0.0f);
    // Turning kinematic again drops the 3 m/s the body was given while dynamic.
    rb->SetKinematic(true);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
}

TEST(PhysicsBodies, FrozenRotationAndSleepHold) {
    Scene scene;
    Floor(scene);
    GameObject* spinner =
        Ball(scene, "spin", {0, 3, 0}, RigidbodyDef{.constraints = RigidbodyConstraints::FreezeRotation});
    auto* rb = spinner->GetComponent<Rigidbody>();
    rb->AddTorque({0, 50, 0}, ForceMode::Impulse);
    // Pushing 0.5 m beside the centre would spin a free ball as well as move it; with rotation
    // frozen only the linear part may remain.
    rb->AddForceAtPosition({0, 0, 20}, spinner->transform().position() + glm::vec3(0.5f, 0, 0),
                           ForceMode::Impulse);
    RunFrames(scene, 20);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-4f);
    EXPECT_NEAR(spinner->transform().rotation().w, 1.0f, 1e-4f);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    // Taken during the fall from y = 3, so sleep is what holds the body up. The comparison is
    // exact because a sleeping body's pose must not change at all.
    const glm::vec3 before = spinner->transform().position();
    RunFrames(scene, 10);
    EXPECT_EQ(spinner->transform().position(), before);
    rb->WakeUp();
    RunFrames(scene, 10);
    EXPECT_NE(spinner->transform().position(), before);
}

TEST(PhysicsEvents, TriggerEnterAndExitFireOnceEachOnBothObjects) {
    Scene scene;
    PhysicsWorld::Get(scene).SetGravity({0, 0, 0});
    std::vector<std::string> log;
    GameObject* zone = scene.CreateObject("zone");
    zone->AddComponent<BoxCollider>(BoxColliderDef{.size = {2, 2, 2}, .isTrigger = true});
    zone->AddComponent<EventLog>(&log);
    GameObject* ball = Ball(scene, "ball", {-4, 0, 0}, RigidbodyDef{.useGravity = false});
    ball->AddComponent<EventLog>(&log);
    // From x = -4 at 6 m/s, two seconds lead to x = 8, right through the zone that spans -1 to 1.
    ball->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    RunFrames(scene, 120);
    // Comparing whole vectors also fixes the order: for each event the zone, which was created
    // first, reports before the ball.
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter ball", "ball enter zone", "zone exit ball",
                                             "ball exit zone"}));
    EXPECT_GT(ball->transform().position().x, 5.0f) << "a trigger never blocks";
}

TEST(PhysicsEvents, CollisionEnterFiresOnceWhenABodyLands) {
    Scene scene;
    std::vector<std::string> log;
    GameObject* floor = Floor(scene);
    auto* floorLog = floor->AddComponent<EventLog>(&log);
    GameObject* ball = Ball(scene, "ball", {0, 2, 0});
    auto* ballLog = ball->AddComponent<EventLog>(&log);
    // Three seconds leave time to land and settle; a contact that broke and formed again would add
    // lines to the log.
    RunFrames(scene, 180);
    EXPECT_EQ(log, (std::vector<std::string>{"floor hit ball", "ball hit floor"}));
    // Each side gets the normal pointing towards itself, so the ball sees +Y and the floor -Y.
    EXPECT_GT(ballLog->lastNormal.y, 0.9f) << "from the floor towards the ball";
    EXPECT_LT(floorLog->lastNormal.y, -0.9f);
    EXPECT_GT(ballLog->lastImpulse.y, 0.0f);
}

// Counts the call, then asks the scene to destroy either its own object or the visitor while the
// event is still being delivered. The counter is kept outside the component, so it can be read
// after the component is gone.
struct DestroyOnEnter : Component {
    bool destroySelf;
    int* calls;
    DestroyOnEnter(bool self, int* c) : destroySelf(self), calls(c) {}
    void OnTriggerEnter(Collider& other) override {
        ++*calls;
        scene().Destroy(destroySelf ? &gameObject() : &other.gameObject());
    }
};

TEST(PhysicsEvents, DestroyingEitherObjectInsideItsTriggerCallbackIsSafe) {
    for (bool destroySelf : {false, true}) {
        SCOPED_TRACE(destroySelf ? "zone destroys itself" : "zone destroys the visitor");
        Scene scene;
        PhysicsWorld::Get(scene).SetGravity({0, 0, 0});
        int zoneCalls = 0;
        std::vector<std::string> log;
        GameObject* zone = scene.CreateObject("zone");
        zone->AddComponent<SphereCollider>(SphereColliderDef{.radius = 2, .isTrigger = true});
        zone->AddComponent<DestroyOnEnter>(destroySelf, &zoneCalls);
        // Two visitors arrive in the same step; the second event must not touch freed objects.
        for (float z : {-0.3f, 0.3f}) {
            GameObject* v = Ball(scene, "v", {-3, 0, z}, RigidbodyDef{.useGravity = false});
            v->AddComponent<EventLog>(&log);
            v->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
        }
        RunFrames(scene, 60);
        // When the zone destroys itself, the second visitor's event is not delivered to it and
        // both balls stay; otherwise it is called for both visitors and only its own collider is
        // left.
        EXPECT_EQ(zoneCalls, destroySelf ? 1 : 2);
        EXPECT_EQ(PhysicsWorld::Get(scene).colliderCount(), destroySelf ? 2u : 1u);
        // Destroying one side of an overlap must not be reported to the other as an exit.
        for (const std::string& line : log) {
            EXPECT_EQ(line.find("exit"), std::string::npos) << line;
        }
    }
}

TEST(PhysicsEvents, LayerMatrixKeepsLayersApart) {
    Scene scene;
    auto& world = PhysicsWorld::Get(scene);
    GameObject* floor = Floor(scene);
    floor->SetLayer(8);
    GameObject* ghost = Ball(scene, "ghost", {0, 1, 0});
    ghost->SetLayer(9);
    world.SetLayerCollision(8, 9, false);
    // Asked with the layers swapped, because a setting for 8 and 9 has to hold for 9 and 8 too.
    EXPECT_FALSE(world.GetLayerCollision(9, 8));
    RunFrames(scene, 60);
    EXPECT_LT(ghost->transform().position().y, -1.0f) << "fell through the floor it ignores";
}

TEST(PhysicsEvents, SameSceneSameResults) {
    // Builds the whole scene anew on each call, so the two runs share no objects.
    auto run = [] {
        Scene scene;
        Floor(scene);
        std::vector<GameObject*> balls;
        for (int i = 0; i < 12; ++i) {
            // The 1.1 spacing in height exceeds the 1.0 diameter, so no balls overlap at the
            // start; the X and Z offsets make them strike off-centre, where small differences in
            // contact order would spread.
            balls.push_back(
                Ball(scene, "b" + std::to_string(i), {0.3f * (i % 3), 1.0f + i * 1.1f, 0.2f * (i % 4)}));
        }
        RunFrames(scene, 200);
        std::vector<float> out;
        for (GameObject* b : balls) {
            const glm::vec3 p = b->transform().position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    // Floats are compared without tolerance on purpose: the simulation has to repeat exactly, not
    // approximately.
    EXPECT_EQ(run(), run());
}

} // namespace

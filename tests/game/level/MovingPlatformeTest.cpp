// Moving platforms: legs with ping-pong, one loop or restart, start delays, random pauses,
// constant-speed rotation, physics bodies, and the trigger that holds them back.
#include "game/level/MovingPlatforme.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/random/SharedRandom.h"

#include <gtest/gtest.h>
#include <vector>

namespace horde {
namespace {

using engine::GameObject;

struct PlatformScene {
    // Declared before go, whose initializer creates the object in this scene; members are
    // initialized in declaration order.
    engine::Scene scene;
    GameObject* go = scene.CreateObject("Platform");

    // Adds the platform inactive so that fields are set before it first runs.
    MovingPlatforme& Make(float duration, glm::vec3 delta) {
        // The start point is recorded when the platform is activated, so the position and the
        // fields have to be in place before the caller switches the object on.
        go->SetActive(false);
        go->transform().SetPosition({1, 0, 0});
        auto* p = go->AddComponent<MovingPlatforme>();
        p->moveDuration = duration;
        p->moveDelta = delta;
        return *p;
    }
    // Positions (x) every half second, from 0.5 s on, for `seconds` seconds of 1/60 s steps.
    std::vector<float> Track(MovingPlatforme& p, int seconds) {
        // Steps the platform directly, without running scene frames. State carries over, so a
        // second call goes on where the first one stopped. Six seconds give 360 steps and 12
        // samples, one every 30 steps.
        std::vector<float> xs;
        for (int step = 1; step <= seconds * 60; ++step) {
            p.Step(1.0f / 60.0f);
            if (step % 30 == 0) {
                xs.push_back(go->transform().position().x);
            }
        }
        return xs;
    }
};

// A negative expected value means "do not check", so tracks that really go below x = 0 can't be
// described here. The tolerance of 0.07 is about two steps at 2 units per second, which allows for
// rounding at the turns. A size mismatch ends this function only, not the test that called it.
void ExpectTrack(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        if (want[i] < 0.0f) {
            continue;
        }
        EXPECT_NEAR(got[i], want[i], 0.07f) << what << " after " << (i + 1) * 0.5 << " s";
    }
}

TEST(MovingPlatforme, LegsFollowPingPongOneLoopAndRestart) {
    // One loop means out and back with ping-pong, so the platform rests at 1 again, but a single
    // leg without it, so it rests at 5.
    struct Case {
        const char* name;
        bool pingpong, oneLoop;
        std::vector<float> xs; // every 0.5 s from x = 1, delta +4 over 2 s, linear
    };
    const Case cases[] = {
        {"ping-pong", true, false, {2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4, 5}},
        {"ping-pong once", true, true, {2, 3, 4, 5, 4, 3, 2, 1, 1, 1, 1, 1}},
        // At whole legs it stands at the end or has just jumped back: not checked (-1).
        {"restart", false, false, {2, 3, 4, -1, 2, 3, 4, -1, 2, 3, 4, -1}},
        {"one leg", false, true, {2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        PlatformScene s;
        MovingPlatforme& p = s.Make(2.0f, {4, 0, 0});
        p.pingpong = c.pingpong;
        p.oneLoop = c.oneLoop;
        s.go->SetActive(true);
        ASSERT_TRUE(p.Started()) << "no trigger: starts when first enabled";
        EXPECT_EQ(p.p1(), glm::vec3(1, 0, 0));
        // The end point is the recorded start plus moveDelta: 1 + 4 = 5.
        EXPECT_EQ(p.P2(), glm::vec3(5, 0, 0));
        ExpectTrack(s.Track(p, 6), c.xs, c.name);
    }
}

TEST(MovingPlatforme, TheCurveShapesTheLegAndTheStartWaitsForTheDelay) {
    PlatformScene s;
    MovingPlatforme& p = s.Make(2.0f, {4, 0, 0});
    // Values between keys lie on straight lines. At 2.5 s the leg is at progress 0.75, the curve
    // gives 0.55, and x is 1 + 4 * 0.55 = 3.2.
    p.moveCurve.keys = {{0, 0}, {0.5f, 0.1f}, {1, 1}};
    p.delayBeforeStart = 1.0f;
    s.go->SetActive(true);
    // 1 s of delay, then progress 0.5 (curve 0.1) at 2 s, end of the leg at 3 s.
    ExpectTrack(s.Track(p, 3), {1, 1, 1.2f, 1.4f, 3.2f, 5}, "eased with delay");
}

TEST(MovingPlatforme, NothingMovesDuringAPause) {
    VARN::Toolkit::SharedRandom::Seed(9);
    PlatformScene s;
    // At 1 unit per second the 600 steps, 10 s in all, stay within a single leg, so no jump back
    // to the start disturbs the comparison.
    MovingPlatforme& p = s.Make(10.0f, {10, 0, 0});
    p.pingpong = false;
    p.UseStopDelay = true;
    // Both ranges have equal ends, so every cycle has the same lengths whatever the random source
    // gives.
    p.MinMaxStopDelay = {0.5f, 0.5f};
    p.MinMaxStopDelayDuration = {0.25f, 0.25f};
    s.go->SetActive(true);
    int moving = 0;
    int paused = 0;
    float x = s.go->transform().position().x;
    for (int i = 0; i < 600; ++i) {
        // Read before the step, so the flag tells the state the step begins in. The step in which
        // a pause runs out therefore has to stand still as well.
        const bool pausing = p.pausing();
        p.Step(1.0f / 60.0f);
        const float now = s.go->transform().position().x;
        if (pausing) {
            EXPECT_EQ(now, x) << "step " << i;
            ++paused;
        } else {
            ++moving;
        }
        x = now;
    }
    // Cycles of 0.5 s moving and 0.25 s paused.
    EXPECT_NEAR(static_cast<double>(paused) / (paused + moving), 1.0 / 3.0, 0.05);
}

TEST(MovingPlatforme, RotationTurnsAtConstantSpeedAndFlipsEachLeg) {
    PlatformScene s;
    // No duration and no delta for the move, which leaves the rotation as the one thing that
    // changes.
    MovingPlatforme& p = s.Make(0.0f, {0, 0, 0});
    p.moveRotationDuration = 1.0f;
    p.rotationDelta = {0, 90, 0};
    p.local = true;
    s.go->SetActive(true);
    // This is the angle of the whole rotation. It equals the yaw because the object starts
    // unrotated and turns about Y alone; it does not tell the direction of the turn.
    auto yaw = [&] { return glm::degrees(glm::angle(s.go->transform().localRotation())); };
    for (int i = 0; i < 30; ++i) {
        p.Step(1.0f / 60.0f);
    }
    EXPECT_NEAR(yaw(), 45.0f, 0.5f);
    for (int i = 0; i < 30; ++i) {
        p.Step(1.0f / 60.0f);
    }
    // The margin is wider than at 45 degrees because the leg ends here: a step is 1.5 degrees, and
    // rounding may put the turn one step earlier or later.
    EXPECT_NEAR(yaw(), 90.0f, 2.0f);
    for (int i = 0; i < 60; ++i) {
        p.Step(1.0f / 60.0f);
    }
    EXPECT_NEAR(yaw(), 0.0f, 2.0f) << "back on the second leg";
}

TEST(MovingPlatforme, ResetRestoresThePoseAndTheNextActivationRecordsItAgain) {
    PlatformScene s;
    MovingPlatforme& p = s.Make(2.0f, {4, 0, 0});
    s.go->SetActive(true);
    s.Track(p, 1);
    EXPECT_NE(s.go->transform().localPosition(), glm::vec3(1, 0, 0));
    // Reset also clears the started state, so the platform needs a new Activate to run.
    p.ResetMovingPlatform();
    EXPECT_FALSE(p.Started());
    EXPECT_EQ(s.go->transform().localPosition(), glm::vec3(1, 0, 0));
    // A pose different from the first one proves that Activate reads the transform again instead
    // of keeping the old start point.
    s.go->transform().SetPosition({0, 2, 0});
    p.Activate(true);
    EXPECT_EQ(p.p1(), glm::vec3(0, 2, 0));
    p.Activate(false);
    const std::vector<float> frozen = s.Track(p, 1);
    EXPECT_EQ(frozen.front(), 0.0f) << "a stopped platform stays where it is";
}

// A physics scene: a trigger zone holding a platform back, and a ball rolling into the zone.
TEST(MovingPlatforme, ATriggerHoldsThePlatformUntilAHandlerEntersIt) {
    // The two runs differ only in the handler on the ball, so the start can be put down to that
    // component and not to a body entering the zone.
    for (bool withHandler : {false, true}) {
        engine::Scene scene;
        // Without gravity the ball keeps its height and flies straight along z at 5 units per
        // second.
        engine::PhysicsWorld::Get(scene).SetGravity({0, 0, 0});
        GameObject* zone = scene.CreateObject("Zone");
        zone->transform().SetPosition({0, 0, 5});
        zone->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {2, 2, 2}, .isTrigger = true});
        auto* trigger = zone->AddComponent<TriggerMovingPlatforme>();
        GameObject* sign = scene.CreateObject("Sign", zone);
        engine::data::ObjectRef signRef;
        signRef.target = sign->handle();
        // The sign is on the trigger's list of objects to switch off, so its active flag later
        // shows whether the trigger fired.
        trigger->_ListObjectToDisable.push_back(signRef);

        GameObject* gate = scene.CreateObject("Gate");
        // Kept inactive until the fields, the references and the position are all set, for the
        // same reason as in Make.
        gate->SetActive(false);
        gate->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {3, 3, 0.3f}});
        auto* body = gate->AddComponent<engine::Rigidbody>(
            engine::RigidbodyDef{.useGravity = false, .isKinematic = true});
        auto* p = gate->AddComponent<MovingPlatforme>();
        p->moveDuration = 1.0f;
        p->moveDelta = {0, 3, 0};
        p->oneLoop = true;
        p->pingpong = false;
        p->triggerMoving.target = engine::Handle<TriggerMovingPlatforme>::From(trigger);
        p->bodyToMove.target = engine::Handle<engine::Rigidbody>::From(body);
        gate->transform().SetPosition({0, 0, 12});
        gate->SetActive(true);
        EXPECT_FALSE(p->Started());
        // The platform has registered with the trigger named in triggerMoving, which is how the
        // trigger knows what to start.
        EXPECT_EQ(trigger->PlatformCount(), 1u);

        GameObject* ball = scene.CreateObject("Ball");
        ball->transform().SetPosition({0, 0, 0});
        ball->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.3f});
        ball->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.useGravity = false})
            ->SetVelocity({0, 0, 5});
        if (withHandler) {
            ball->AddComponent<TriggerMovingPlatformeHandler>();
        }
        // After 1 s the ball's centre is at z = 5. The zone spans z 4 to 6, so with a radius of
        // 0.3 the ball has been touching it since z = 3.7, about 0.74 s in.
        for (int i = 0; i < 60; ++i) {
            scene.Frame(1.0 / 60.0);
        }
        EXPECT_EQ(p->Started(), withHandler);
        EXPECT_EQ(sign->activeSelf(), !withHandler);
        // Two more seconds are ample for the lift of 1 s. With one loop and no ping-pong the gate
        // then stays at its end height of 3.
        for (int i = 0; i < 120; ++i) {
            scene.Frame(1.0 / 60.0);
        }
        EXPECT_NEAR(gate->transform().position().y, withHandler ? 3.0f : 0.0f, 0.05f)
            << (withHandler ? "lifted once the ball went through" : "held without a handler");
    }
}

} // namespace
} // namespace horde

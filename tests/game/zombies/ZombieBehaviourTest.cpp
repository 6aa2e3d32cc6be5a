// Zombies built from the default content, on a physics floor: walking to a target, stun,
// health multiplier, death and reuse from the pool, display modes by distance and visibility.
#include "ZombieWorld.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

using VARN::Damageable::Damageable;

using ZombieBehaviourTest = testing::ZombieWorld;

// Follows one walk from start to stop. The first second must show real speed, and the next 14 s
// leave time to arrive, settle at stopDistance and turn to the target.
TEST_F(ZombieBehaviourTest, WalksToItsTargetAndStandsAtAttackDistance) {
    Zombie* z = Spawn({0, 0, 12});
    Run(1.0);
    const float early = Flat(z->mainBody->velocity());
    EXPECT_GT(early, 0.5f);
    Run(14.0);
    const float d = Flat(z->transform().position() - target->transform().position());
    // The bounds are uneven on purpose: stopping up to 0.3 m too close is accepted, but more than
    // 0.05 m too far is not, as the zombie should end within its stop distance.
    EXPECT_LE(d, z->stopDistance + 0.05f);
    EXPECT_GE(d, z->stopDistance - 0.3f);
    EXPECT_LT(Flat(z->mainBody->velocity()), 0.1f);
    const glm::vec3 facing = z->transform().forward();
    EXPECT_LT(facing.z, -0.9f) << "it faces the target";
}

TEST_F(ZombieBehaviourTest, LegsSwingWhileWalkingAndSettleWhenStanding) {
    Zombie* z = Spawn({0, 0, 12});
    engine::GameObject* leg = z->gameObject().Find("LegL");
    ASSERT_NE(leg, nullptr);
    // Read before the first frame, so it is the pose against which both the swing and the settling
    // are measured.
    const glm::quat rest = leg->transform().localRotation();
    float widest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Run(1.0 / 60.0);
        // The product with the inverse rest rotation is the turn away from rest, and its angle has
        // no sign, so forward and backward swings count alike. The maximum over 120 frames is kept
        // because a single sample might catch the leg as it passes through rest.
        widest =
            std::max(widest, glm::degrees(glm::angle(leg->transform().localRotation() * glm::inverse(rest))));
    }
    EXPECT_GT(widest, 15.0f);
    Run(14.0); // arrived
    EXPECT_LT(glm::degrees(glm::angle(leg->transform().localRotation() * glm::inverse(rest))), 3.0f);
}

TEST_F(ZombieBehaviourTest, OutOfRangeTargetIsNotFollowed) {
    Zombie* z = Spawn({0, 0, 12});
    // The zombie starts farther from its target than this limit, so it should hold its place near
    // z = 12.
    z->moveTargetDist = 5.0f;
    Run(3.0);
    EXPECT_NEAR(z->transform().position().z, 12.0f, 0.3f);
    EXPECT_LT(Flat(z->mainBody->velocity()), 0.1f);
}

TEST_F(ZombieBehaviourTest, HitsStunAndRestartTheStun) {
    Zombie* z = Spawn({0, 0, 12});
    Run(1.0);
    const double t0 = scene.clock().time();
    // The target is named as the damager, so the push goes away from it, towards larger z.
    z->damageable->TakeDamages(1, {target->handle()});
    EXPECT_TRUE(z->Stunned());
    // Compared before any frame runs: the hit must set the stun times at once, from the clock's
    // current value.
    EXPECT_DOUBLE_EQ(z->EndStunnedTime, t0 + z->hitStunDuration);
    EXPECT_DOUBLE_EQ(z->lastHitTime, t0);
    Run(0.2);
    const double t1 = scene.clock().time();
    z->damageable->TakeDamages(1, {target->handle()});
    EXPECT_DOUBLE_EQ(z->EndStunnedTime, t1 + z->hitStunDuration) << "a hit during a stun restarts it";
    const glm::vec3 before = z->transform().position();
    // Stops 0.05 s before the restarted stun ends; the later Run(0.1) crosses the end by the same
    // margin.
    Run(z->hitStunDuration - 0.05);
    EXPECT_TRUE(z->Stunned());
    EXPECT_GE(z->transform().position().z, before.z - 0.05f) << "pushed back, not walking, while stunned";
    Run(0.1);
    EXPECT_FALSE(z->Stunned());
}

TEST_F(ZombieBehaviourTest, HealthFollowsTheLevelMultiplierAlsoWhenReused) {
    // Made before the first Spawn, so that a killed zombie goes back to a pool and the next Spawn
    // hands it out again.
    scene.CreateObject("Pools")->AddComponent<VARN::Toolkit::Pooling::PoolsManager>();
    struct Case {
        float mult;
        int hp;
    };
    Zombie* first = nullptr;
    // The base health is 100. The order matters on a reused zombie: scaling the previous result
    // instead of the base would turn 150 into about 50 at the second case, not 33.
    for (Case c : {Case{1.5f, 150}, Case{0.33f, 33}, Case{1.5f, 150}, Case{1.0f, 100}}) {
        // Must be set before Spawn, as the health is checked straight after it.
        registry->zombiesHpMult = c.mult;
        Zombie* z = Spawn({0, 0, 12});
        first = first ? first : z;
        EXPECT_EQ(z, first) << "the released zombie is reused";
        EXPECT_EQ(z->damageable->InitHp(), c.hp) << c.mult;
        EXPECT_EQ(z->damageable->CurrentHp(), c.hp);
        EXPECT_FALSE(z->IsDead());
        EXPECT_FALSE(z->mainBody->isKinematic()) << "standing again, not a ragdoll";
        for (const auto& p : z->bodyParts) {
            // While the zombie lives, its parts are kinematic triggers and only the main body is
            // simulated; a reused zombie has to be switched back from the ragdoll state to this
            // one.
            EXPECT_TRUE(p->body->isKinematic());
            EXPECT_TRUE(p->collider->isTrigger());
            EXPECT_FALSE(p->destroyed);
        }
        Run(0.5);
        EXPECT_LT(z->transform().position().z, 12.0f) << "and walking";
        z->Kill();
        Run(z->destroyDelay + 0.1);
        EXPECT_FALSE(z->gameObject().activeSelf()) << "released to its pool";
    }
}

TEST_F(ZombieBehaviourTest, DeathIsReportedOnceAndTheBodyFallsApart) {
    Zombie* z = Spawn({0, 0, 12});
    int deaths = 0;
    auto s = registry->onZombieDie.Subscribe([&](engine::GameObject*) { ++deaths; });
    Run(0.5);
    // The second Kill in the same step must change nothing, or listeners would count the same
    // zombie twice.
    z->Kill();
    z->Kill();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(z->IsDead());
    // Death swaps the two physics set-ups: the main body and collider drop out, and the parts
    // become dynamic and solid.
    EXPECT_TRUE(z->mainBody->isKinematic());
    EXPECT_FALSE(z->mainCollider->enabled());
    for (const auto& p : z->bodyParts) {
        EXPECT_FALSE(p->body->isKinematic());
        EXPECT_FALSE(p->collider->isTrigger());
    }
    // The registry stops counting the zombie at death, without waiting for destroyDelay to pass.
    EXPECT_EQ(registry->ActiveCount(), 0);
}

TEST_F(ZombieBehaviourTest, BodyPartsForwardTheirDamage) {
    Zombie* z = Spawn({0, 0, 12});
    ZombieBodyPart* head = nullptr;
    for (const auto& p : z->bodyParts) {
        if (p->type == ZombieBodyPartType::HEAD) {
            head = p.Get();
        }
    }
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->damageable()->InitHp(), 40); // 0.4 of 100
    head->damageable()->TakeDamages(10, {});
    // The part loses health and passes the same amount on: 100 - 10 = 90.
    EXPECT_EQ(z->damageable->CurrentHp(), 90);
    VARN::Toolkit::Pooling::ObjectTemplate marker(
        "Headshot",
        [](engine::Scene& s, engine::GameObject* parent) { return s.CreateObject("Headshot", parent); });
    engine::GameObject* hud = scene.CreateObject("HeadshotContainer");
    // The zombie is given only the address of the marker, so the marker must stay alive until the
    // killing hit uses it.
    z->uiHeadshotTemplate = &marker;
    z->tHeadshotContainer = hud->handle();
    // The head has 40 - 10 = 30 left, so this hit destroys it. The zombie drops from 90 to 60, and
    // the extra damage of 100 then kills it.
    head->damageable()->TakeDamages(30, {}); // destroys the head: +100 % of the health
    EXPECT_TRUE(head->destroyed);
    EXPECT_TRUE(z->IsDead());
    EXPECT_EQ(hud->children().size(), 1u) << "the headshot marker";
}

class ZombieDisplayTest : public testing::ZombieWorld {
protected:
    ZombieDisplayTest() {
        engine::GameObject* camObject = scene.CreateObject("Camera");
        camera = camObject->AddComponent<engine::render::Camera>();
        // Looks along +Z from the origin.
    }
    // Holds the zombie in place: display tests are about what it shows.
    Zombie* Parked(glm::vec3 at) {
        Zombie* z = Spawn(at);
        z->canMove = false;
        return z;
    }
    // Reads the first entry only, so the zombie must have at least one such renderer.
    static StaticRendererFromSkinned::Mode RenderMode(Zombie* z) {
        return z->staticFromSkinned[0]->currentMod();
    }
    engine::render::Camera* camera = nullptr;
};

TEST_F(ZombieDisplayTest, ModeFollowsDistanceAndVisibility) {
    Zombie* nearZ = Parked({0, 0, 10});
    Zombie* farZ = Parked({0, 0, 80});
    Zombie* behind = Parked({0, 0, -20});
    Run(0.1);
    EXPECT_EQ(nearZ->culling->State(), CullingState::VISIBLE_NEAR);
    EXPECT_EQ(nearZ->displayMode(), ZombieDisplayMode::Full);
    EXPECT_EQ(RenderMode(nearZ), StaticRendererFromSkinned::Mode::SKINNED);
    EXPECT_TRUE(nearZ->anim->enabled());

    EXPECT_EQ(farZ->culling->State(), CullingState::VISIBLE_FAR);
    EXPECT_EQ(farZ->displayMode(), ZombieDisplayMode::StaticFar);
    // The animator may stop only once the snapshot exists; the skinned mesh is then switched off
    // and the static one stands in for it.
    EXPECT_TRUE(farZ->staticFromSkinned[0]->StaticReady());
    EXPECT_FALSE(farZ->meshBakerSkinnedMesh->enabled());
    EXPECT_FALSE(farZ->anim->enabled()) << "frozen once the snapshot is shown";

    EXPECT_EQ(behind->culling->State(), CullingState::HIDDEN);
    EXPECT_EQ(behind->displayMode(), ZombieDisplayMode::Hidden);
    EXPECT_FALSE(behind->anim->enabled());
    EXPECT_FALSE(behind->bodyParts[0]->collider->enabled()) << "hidden parts stop detecting";

    // The far one walks into view range: full again.
    farZ->transform().SetPosition({0, 0, 15});
    // Coming closer has to undo the whole far state: mode, animator and skinned mesh.
    Run(0.1);
    EXPECT_EQ(farZ->displayMode(), ZombieDisplayMode::Full);
    EXPECT_TRUE(farZ->anim->enabled());
    EXPECT_TRUE(farZ->meshBakerSkinnedMesh->enabled());
}

TEST_F(ZombieDisplayTest, HitsAndDeathForceTheFullMode) {
    Zombie* z = Parked({0, 0, 80});
    Run(0.1);
    ASSERT_EQ(z->displayMode(), ZombieDisplayMode::StaticFar);
    z->damageable->TakeDamages(1, {});
    // No frame runs between the hit and this check, so the switch must happen inside the damage
    // call.
    EXPECT_EQ(z->displayMode(), ZombieDisplayMode::Full);
    Run(z->forceDefaultModeDuration - 0.2);
    EXPECT_EQ(z->displayMode(), ZombieDisplayMode::Full);
    // From 0.2 s before the end of the forced period to 0.2 s after it.
    Run(0.4);
    EXPECT_EQ(z->displayMode(), ZombieDisplayMode::StaticFar) << "back to the snapshot once the hit is old";

    Zombie* hidden = Parked({0, 0, -30});
    Run(0.1);
    ASSERT_EQ(hidden->displayMode(), ZombieDisplayMode::Hidden);
    hidden->Kill();
    // Death overrides culling at once, even for a zombie behind the camera.
    EXPECT_EQ(hidden->displayMode(), ZombieDisplayMode::Full) << "a ragdoll is always shown";
    EXPECT_EQ(RenderMode(hidden), StaticRendererFromSkinned::Mode::SKINNED);
}

TEST_F(ZombieDisplayTest, ACullingChangeBeforeTheFirstFrameWaitsForIt) {
    Zombie* z = Parked({0, 0, -30});
    EXPECT_TRUE(z->pendingCullStateChange) << "set-up reported before any frame";
    EXPECT_EQ(z->displayMode(), ZombieDisplayMode::Full);
    Run(1.0 / 60.0);
    EXPECT_FALSE(z->pendingCullStateChange);
    EXPECT_EQ(z->displayMode(), ZombieDisplayMode::Hidden);
}

// Uses the fixture that adds no camera; with none to measure from, culling must answer near and
// visible even at 60 m.
TEST_F(ZombieBehaviourTest, WithoutACameraZombiesStayFull) {
    Zombie* z = Spawn({0, 0, 60});
    Run(0.1);
    EXPECT_EQ(z->culling->State(), CullingState::VISIBLE_NEAR);
    EXPECT_EQ(z->displayMode(), ZombieDisplayMode::Full);
}

} // namespace
} // namespace horde

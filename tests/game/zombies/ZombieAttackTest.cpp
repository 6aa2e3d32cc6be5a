// A zombie's blow on a target: reach, wind-up, cooldown, cancellation by a hit, bullet time,
// sound and camera shake.
#include "game/zombies/ZombieAttack.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/Impulse.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/toolkit/random/SharedRandom.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace horde::test {
namespace {

using VARN::Damageable::Damageable;

// The search test puts the target on this layer and sets the attack's mask to the matching bit.
constexpr int kTargetLayer = 12;

// A zombie with the default attack at the origin and a target with 100 health 2 m in front.
class ZombieAttackTest : public ::testing::Test {
protected:
    // Seeds the shared generator before anything is built, so values drawn from it repeat from run
    // to run. Setup is left to the tests, because its argument picks the mode: an object forces
    // that target, while nullptr makes the attack search for one.
    ZombieAttackTest() {
        VARN::Toolkit::SharedRandom::Seed(5);
        engine::GameObject* z = scene.CreateObject("Zombie");
        zombieHp = z->AddComponent<Damageable>(10);
        attack = z->AddComponent<ZombieAttack>();
        attack->impulseSource =
            z->AddComponent<engine::camera::ImpulseSource>()->handle<engine::camera::ImpulseSource>();
        audio = z->AddComponent<engine::audio::AudioSource>();
        attack->audioZombieAttacks = audio->handle<engine::audio::AudioSource>();
        attack->sfxZombieAttacks = {
            std::make_shared<engine::audio::AudioClip>(engine::audio::AudioClip{"a", 0.5f, {}}),
            std::make_shared<engine::audio::AudioClip>(engine::audio::AudioClip{"b", 0.5f, {}})};
        engine::GameObject* t = scene.CreateObject("Target");
        t->transform().SetPosition({0.0f, 0.0f, 2.0f});
        target = t->AddComponent<Damageable>(100);
        sub = attack->onAttackStart.Subscribe([this] {
            starts.push_back(scene.clock().time());
            realStarts.push_back(scene.clock().unscaledTime());
        });
        // These expectations run on each landed blow of each test: the damager must be the
        // zombie's own object, and the blow must carry no chance of detaching a body part.
        hitSub = target->onHit.Subscribe([this](const VARN::Damageable::DamageableHitData& h) {
            hits.push_back(scene.clock().time());
            EXPECT_EQ(h.damager.damager.Get(), &attack->gameObject());
            EXPECT_EQ(h.damager.detachBodyPartChance, 0.0f);
        });
    }
    // Takes real seconds and turns them into whole frames of 1/60 s; at a time scale of 0.25,
    // Step(1.0) advances the game clock by only 0.25 s. Rounding instead of truncating keeps a
    // product just under a whole number from losing a frame.
    void Step(double realSeconds) {
        for (int i = 0, n = static_cast<int>(std::lround(realSeconds * 60.0)); i < n; ++i) {
            scene.Frame(1.0 / 60.0);
        }
    }

    engine::Scene scene;
    Damageable* zombieHp = nullptr;
    ZombieAttack* attack = nullptr;
    engine::audio::AudioSource* audio = nullptr;
    Damageable* target = nullptr;
    std::vector<double> starts, realStarts;
    std::vector<double> hits;
    // Declared after the vectors, so they are destroyed before the vectors their callbacks write
    // to.
    engine::Subscription sub, hitSub;
};

TEST_F(ZombieAttackTest, ATargetInReachIsHitOneSecondAfterEachStartAndAttacksAreAtLeastOneSecondApart) {
    attack->Setup(&target->gameObject());
    Step(6.0);
    ASSERT_GE(starts.size(), 4u);
    // The last attack may still be winding up when the run ends, so hits may trail starts by one.
    ASSERT_GE(hits.size(), starts.size() - 1);
    for (size_t i = 0; i < hits.size(); ++i) {
        // A blow lands on a frame, so it can come up to one frame after its exact due time; the
        // 1e-6 absorbs rounding in the summed clock.
        EXPECT_NEAR(hits[i] - starts[i], 1.0, 1.0 / 60.0 + 1e-6) << "attack " << i;
    }
    for (size_t i = 1; i < starts.size(); ++i) {
        // The hit delay bounds the cooldown from below; the random part adds at most 0.
        EXPECT_GE(starts[i] - starts[i - 1], 1.0 - 1e-6) << "attack " << i;
        EXPECT_LE(starts[i] - starts[i - 1], 1.0 + 2.0 / 60.0) << "attack " << i;
    }
    EXPECT_EQ(target->CurrentHp(), 100 - static_cast<int>(hits.size()));
    // Each blow sounds once, never looping, at a pitch of its own range.
    EXPECT_FALSE(audio->loop());
    EXPECT_GE(audio->pitch(), 0.75f);
    EXPECT_LE(audio->pitch(), 1.2f);
    ASSERT_NE(audio->clip(), nullptr);
}

TEST_F(ZombieAttackTest, ALandedHitShakesTheCamera) {
    attack->Setup(&target->gameObject());
    engine::camera::CameraRig& rig = engine::camera::CameraRig::Of(scene);
    // The time limit ends the loop if no blow ever lands, and the count after it then fails
    // instead of the test hanging.
    while (hits.empty() && scene.clock().time() < 3.0) {
        EXPECT_EQ(rig.impulseCount(), 0u); // the wind-up does not shake
        scene.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(rig.impulseCount(), 1u);
}

TEST_F(ZombieAttackTest, AHitDuringTheWindUpCancelsTheBlowAndRestartsTheCooldown) {
    attack->Setup(&target->gameObject());
    Step(0.1);
    ASSERT_EQ(starts.size(), 1u);
    Step(0.5);
    const double shot = scene.clock().time();
    attack->CancelAttack(); // what the zombie's hit reaction does
    EXPECT_FALSE(attack->attacking());
    // Cancelling draws a new cooldown of 0.5 to 1.0 s counted from the moment of the hit, not from
    // the start of the cancelled attack.
    EXPECT_GE(attack->nextAttackTime() - shot, 0.5);
    EXPECT_LE(attack->nextAttackTime() - shot, 1.0);
    // This passes the time at which the cancelled blow was due, yet stays under the shortest
    // cooldown of 0.5 s, so neither a hit nor a new start may appear.
    Step(0.45);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(starts.size(), 1u);
    // Now 1.05 s after the shot, past the longest cooldown of 1.0 s, so the second attack must
    // have started.
    Step(0.6);
    EXPECT_EQ(starts.size(), 2u);
    EXPECT_GE(starts[1] - shot, 0.5);
}

TEST_F(ZombieAttackTest, BulletTimeStretchesTheWindUpAndTheCooldownInRealTime) {
    scene.clock().SetTimeScale(0.25f);
    attack->Setup(&target->gameObject());
    Step(0.1);
    ASSERT_EQ(starts.size(), 1u);
    Step(3.8); // 0.95 s of game time
    EXPECT_TRUE(hits.empty());
    // 4.1 real seconds in all, which is 1.025 s of game time and just past the one-second wind-up.
    Step(0.2);
    ASSERT_EQ(hits.size(), 1u);
    // The tolerance shrinks with the time scale, as one frame is now 0.25 / 60 s of game time.
    EXPECT_NEAR(hits[0] - starts[0], 1.0, 0.25 / 60.0 + 1e-6);
    // The next start is at least a second of game time, four real seconds, after the first.
    Step(1.0);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_GE(starts[1] - starts[0], 1.0 - 1e-6);
    EXPECT_GE(realStarts[1] - realStarts[0], 4.0 - 1e-6);
}

TEST_F(ZombieAttackTest, AForcedTargetJustOutOfReachIsNotAttacked) {
    target->transform().SetPosition({0.0f, 0.0f, 3.5f});
    attack->Setup(&target->gameObject());
    Step(3.0);
    EXPECT_TRUE(starts.empty());
    // Naming a target in Setup is not enough: it becomes the current target only once it is in
    // reach, which here lies between 2.9 and 3.5 m.
    EXPECT_EQ(attack->targetDamageable(), nullptr);
    target->transform().SetPosition({0.0f, 0.0f, 2.9f});
    Step(0.1);
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(ZombieAttackTest, InSearchModeATargetWhoseColliderReachesIntoTheSphereIsAttacked) {
    target->gameObject().SetLayer(kTargetLayer);
    target->transform().SetPosition({0.0f, 0.0f, 3.3f}); // centre outside, surface inside
    // The nearest surface point is at 3.3 - 0.5 = 2.8 m, so the search must test colliders and not
    // object centres.
    target->gameObject().AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.5f});
    attack->targetLayer = engine::LayerBit(kTargetLayer);
    attack->Setup(nullptr);
    Step(0.1);
    EXPECT_EQ(attack->targetDamageable(), target);
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(ZombieAttackTest, ADummyThatCannotAttackStillTracksItsTarget) {
    attack->canAttack = false;
    attack->Setup(&target->gameObject());
    Step(3.0);
    // Finding a target and striking it are separate steps; canAttack blocks only the second.
    EXPECT_EQ(attack->targetDamageable(), target);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(target->CurrentHp(), 100);
}

TEST_F(ZombieAttackTest, ADeadZombieStopsLookingButAnExplicitKillLetsARunningBlowLand) {
    attack->Setup(&target->gameObject());
    Step(0.1);
    ASSERT_EQ(starts.size(), 1u);
    // Kill is not a hit, and this object has no Zombie component whose hit reaction would call
    // CancelAttack, so the wind-up goes on.
    zombieHp->Kill();
    Step(1.5);
    EXPECT_EQ(hits.size(), 1u); // the blow already started lands
    // Three more seconds would fit further attacks if the dead zombie still looked for targets.
    Step(3.0);
    EXPECT_EQ(starts.size(), 1u);
}

} // namespace
} // namespace horde::test

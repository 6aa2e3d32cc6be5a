// Explosions, grenades, throwables and casings.
#include "game/player/projectiles/Explosion.h"

#include "CombatFixture.h"
#include "game/player/projectiles/Casing.h"
#include "game/player/projectiles/Grenade.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

// The damage falls in a straight line from `damage` at the centre to 0 at `radius`. With the
// defaults of 100 and 5 m, a target 1 m away loses 80 and one 2.5 m away loses 50. Nothing happens
// until Explode is called.
Explosion* MakeExplosion(CombatScene& cs, const glm::vec3& at, float radius = 5.0f, int damage = 100) {
    auto* go = cs.scene.CreateObject("Explosion");
    go->transform().SetPosition(at);
    auto* e = go->AddComponent<Explosion>();
    e->explosionRadius = radius;
    e->maxDamages = damage;
    e->damagesMask = engine::LayerBit(kTargetLayer);
    return e;
}

TEST(ExplosionDamage, FallsOffWithDistanceToEachColliderTransform) {
    CombatScene cs;
    auto* close = cs.MakeTarget("Close", {2, 0, 0}, 1000, {0.2f, 0.2f, 0.2f});
    // Its transform is 6 m away, but the box reaches 2 m into the sphere.
    auto* wide = cs.MakeTarget("Wide", {0, 0, 6}, 1000, {1, 1, 6});
    auto* outside = cs.MakeTarget("Outside", {0, 9, 0}, 1000, {0.2f, 0.2f, 0.2f});
    Explosion* e = MakeExplosion(cs, {0, 0, 0});
    e->Explode();
    // 2 m of a 5 m radius leaves three fifths of 100, which is 60.
    EXPECT_EQ(close->CurrentHp(), 1000 - 60);
    EXPECT_EQ(wide->CurrentHp(), 1000);
    EXPECT_EQ(outside->CurrentHp(), 1000);
    EXPECT_EQ(e->lastVictims(), 2); // the wide box was reached, for 0 damage

    // Without falloff the close target takes the full 100 on top of the earlier 60. The same
    // explosion can be set off twice.
    e->reduceDamagesWithDist = false;
    e->Explode();
    EXPECT_EQ(close->CurrentHp(), 1000 - 60 - 100);
}

TEST(ExplosionDamage, LayersOutsideTheMaskAreNeverHurt) {
    CombatScene cs;
    auto* victim = cs.MakeTarget("Victim", {1, 0, 0});
    auto* ally = cs.MakeTarget("Ally", {-1, 0, 0});
    // Same distance and same health as the victim, so the layer alone makes the difference.
    ally->gameObject().SetLayer(kBulletLayer);
    MakeExplosion(cs, {0, 0, 0})->Explode();
    EXPECT_EQ(victim->CurrentHp(), 100 - 80);
    EXPECT_EQ(ally->CurrentHp(), 100);
}

TEST(ExplosionDamage, EachColliderCountsAndParentsGiveTheHealth) {
    CombatScene cs;
    auto* body = cs.scene.CreateObject("Zombie");
    // The health sits on the parent, which has no collider of its own; the explosion finds the
    // parts and has to look upwards from them.
    auto* health = body->AddComponent<VARN::Damageable::Damageable>(1000);
    for (float x : {1.0f, 2.5f}) {
        auto* part = cs.scene.CreateObject("Part", body);
        part->SetLayer(kTargetLayer);
        part->transform().SetPosition({x, 0, 0});
        part->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.1f});
    }
    auto* bare = cs.scene.CreateObject("Crate");
    bare->SetLayer(kTargetLayer);
    // In the middle of the blast but without health on itself or a parent, so it must be passed
    // over without trouble.
    bare->AddComponent<engine::BoxCollider>();
    MakeExplosion(cs, {0, 0, 0})->Explode();
    EXPECT_EQ(health->CurrentHp(), 1000 - 80 - 50); // once per collider; the crate is skipped
}

TEST(ExplosionDamage, NoRadiusDamagesNothing) {
    CombatScene cs;
    auto* t = cs.MakeTarget("T", {0, 0, 0});
    engine::LogCapture log;
    // NaN is tried too because it compares false with every number, so a plain test for zero or
    // less would let it through. The target sits at the centre, where a working explosion would
    // hurt it most.
    for (float r : {0.0f, -1.0f, std::nanf("")}) {
        MakeExplosion(cs, {0, 0, 0}, r)->Explode();
    }
    EXPECT_EQ(t->CurrentHp(), 100);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "radius"), 3);
}

// A grenade held by a hand 1.5 m up, as a child of it, with a 2 s fuse. Gravity is off, as in the
// base scene, unless a test sets it.
struct GrenadeScene : CombatScene {
    GrenadeScene() {
        auto* hand = scene.CreateObject("Hand");
        hand->transform().SetPosition({0, 1.5f, 0});
        auto* go = scene.CreateObject("Grenade", hand);
        go->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.4f});
        go->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.05f});
        explosion = go->AddComponent<Explosion>();
        explosion->damagesMask = engine::LayerBit(kTargetLayer);
        // Thrown at 10 m/s without gravity, the grenade is some 20 m away when the fuse ends, so
        // the radius is wide enough to still reach the victim.
        explosion->explosionRadius = 100.0f;
        grenade = go->AddComponent<Grenade>();
        grenade->delayBeforeExplosion = 2.0f;
        victim = MakeTarget("Victim", {3, 0, 0}, 1000);
    }
    Grenade* grenade = nullptr;
    Explosion* explosion = nullptr;
    VARN::Damageable::Damageable* victim = nullptr;
};

TEST(GrenadeFuse, ExplodesTheDelayAfterTheThrowNotAfterCreation) {
    GrenadeScene gs;
    gs.grenade->Setup(300);
    gs.grenade->gameObject().SetActive(false); // hidden in the hand: its fuse stops
    gs.Run(1.0f);
    gs.grenade->gameObject().SetActive(true);
    gs.grenade->Throw({0, 0, 1});
    // 1.9 s after the throw is 2.9 s after creation, so a fuse counted from creation would have
    // gone off. The next 0.2 s takes it past 2 s.
    gs.Run(1.9f);
    EXPECT_EQ(gs.grenade->explosions(), 0);
    gs.Run(0.2f);
    EXPECT_EQ(gs.grenade->explosions(), 1);
    EXPECT_EQ(gs.explosion->maxDamages, 300);
    EXPECT_LT(gs.victim->CurrentHp(), 1000);
    // Longer than another full fuse, to show that it does not go off a second time.
    gs.Run(3.0f);
    EXPECT_EQ(gs.grenade->explosions(), 1);
}

TEST(GrenadeFuse, VisibleAfterSetupThenThrownExplodesOnce) {
    GrenadeScene gs;
    gs.grenade->Setup(50);
    gs.Run(1.0f);
    // The grenade was visible, so its fuse had already run for 1 s. Throwing has to start the 2 s
    // afresh and cancel the old fuse, or it would go off early or twice.
    gs.grenade->Throw({0, 0, 1});
    gs.Run(1.5f); // the fuse of Setup would have gone off here
    EXPECT_EQ(gs.grenade->explosions(), 0);
    gs.Run(1.0f);
    EXPECT_EQ(gs.grenade->explosions(), 1);
}

TEST(GrenadeFuse, BulletTimeStretchesTheFuse) {
    GrenadeScene gs;
    gs.grenade->Throw({0, 0, 1});
    gs.scene.clock().SetTimeScale(0.5f);
    gs.Run(3.5f); // 1.75 s of game time
    EXPECT_EQ(gs.grenade->explosions(), 0);
    // Now 4.1 s of frames at half speed make 2.05 s of game time, just over the fuse.
    gs.Run(0.6f);
    EXPECT_EQ(gs.grenade->explosions(), 1);
}

// At 10 m/s and 30 degrees up, the speed splits into 5 upwards and 8.66 forwards. The second case
// has a direction of length 2 and must give the same speed, so the length is ignored; the zero
// direction must give zero and not NaN.
TEST(ThrowableLaunch, LeavesAtThrowForcePitchedUp) {
    Throwable t; // default 10 m/s, -30 degrees
    struct Case {
        glm::vec3 dir;
        glm::vec3 expected;
    } cases[] = {
        {{0, 0, 1}, {0, 5.0f, 8.660254f}},
        {{2, 0, 0}, {8.660254f, 5.0f, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 1, 0}, {0, 8.660254f, -5.0f}}, // straight up: pitched about the world right axis
    };
    for (const Case& c : cases) {
        glm::vec3 v = t.LaunchVelocity(c.dir);
        EXPECT_NEAR(glm::length(v - c.expected), 0.0f, 1e-4f) << c.dir.x << c.dir.y << c.dir.z;
    }
}

TEST(ThrowableLaunch, RidesKinematicInTheHandThenFliesFree) {
    GrenadeScene gs;
    auto* rb = gs.grenade->GetComponent<engine::Rigidbody>();
    // In the hand the body is moved by its parent and collides with nothing, so physics cannot
    // pull it away or make it hit the player.
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->detectCollisions());
    gs.Run(0.5f);
    EXPECT_NEAR(gs.grenade->transform().position().y, 1.5f, 1e-5f);
    gs.physics->SetGravity({0, -9.81f, 0});
    gs.grenade->Throw({0, 0, 1});
    // The throw takes the grenade out of the hand; otherwise it would go on following the hand
    // while in flight.
    EXPECT_EQ(gs.grenade->gameObject().parent(), nullptr);
    EXPECT_FALSE(rb->isKinematic());
    gs.Run(0.25f);
    const glm::vec3 p = gs.grenade->transform().position();
    // After 0.25 s it should be about 2.2 m forward, and about 2.4 m high: 1.5 + 1.25 from the
    // throw, less 0.3 for the fall.
    EXPECT_GT(p.z, 1.5f);
    EXPECT_GT(p.y, 1.5f);
}

TEST(CasingLife, SpinsAndRemovesItselfAfterItsDespawnTime) {
    CombatScene cs;
    auto* go = cs.scene.CreateObject("Casing");
    go->SetActive(false); // authored values are in place before it first appears
    go->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.01f, .useGravity = false});
    go->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {0.01f, 0.01f, 0.03f}});
    auto* casing = go->AddComponent<Casing>();
    casing->despawnTime = 1.0f;
    go->SetActive(true);
    // The handle can still be asked after the object is gone and then gives null, whereas `go`
    // must not be used any more.
    auto h = go->handle();
    cs.Run(0.1f);
    const glm::quat r0 = go->transform().rotation();
    cs.Run(0.1f);
    // The absolute value is taken because a quaternion and its negative are the same rotation.
    // Below 0.9999 means a turn of more than about 1.6 degrees in 0.1 s.
    EXPECT_LT(std::abs(glm::dot(r0, go->transform().rotation())), 0.9999f);
    // Up to 0.9 s in total, still inside the 1 s despawn time; the last run goes to 1.05 s.
    cs.Run(0.7f);
    EXPECT_NE(h.Get(), nullptr);
    cs.Run(0.15f);
    EXPECT_EQ(h.Get(), nullptr);
}

} // namespace
} // namespace horde::test

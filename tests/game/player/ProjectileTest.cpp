// Bullets: the swept ray, damage and reports, surface effects, lifetime and pooling.
#include "CombatFixture.h"
#include "engine/log/WarnOnce.h"
#include "game/zombies/ZombieBodyPart.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

using VARN::Toolkit::Pooling::ObjectTemplate;
using VARN::Toolkit::Pooling::PoolsManager;

// An effect template that counts what it built.
struct CountingEffect {
    // The builder captures this, so the object must stay at its address for as long as the
    // template can build copies.
    explicit CountingEffect(std::string name)
        : tpl(name, [this, name](engine::Scene& s, engine::GameObject* parent) {
              ++built;
              return s.CreateObject(name, parent);
          }) {}
    int built = 0;
    ObjectTemplate tpl;
};

class BulletScene : public CombatScene {
public:
    BulletScene() {
        weapon = MakeWeapon().weapon;
        weapon->Initialize(&owner);
    }
    // A bullet at `from` flying along +Z at `speed`, reporting to the weapon's owner.
    Projectile* Launch(const glm::vec3& from, float speed = 400.0f, int damages = 25) {
        // A returned bullet loses its subscribers, so launcher, damage and handler are set on
        // every launch, before the scene steps.
        auto* p = PoolsManager::InstantiateTemplate<Projectile>(scene, *bulletTemplate, nullptr, from);
        p->launcher = weapon->handle<Weapon>();
        p->damages = damages;
        p->onHit.Connect([this](ZombieBodyPartType t) { owner.OnEnemyHit(t); });
        // A speed of 0 keeps the bullet in place, for tests that call Impact themselves.
        p->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, speed});
        return p;
    }
    Weapon* weapon = nullptr;
};

TEST(ProjectileSweep, CrossingTwoTargetsInOneStepDamagesOnlyTheNearer) {
    BulletScene bs;
    auto* nearT = bs.MakeTarget("Near", {0, 0, 3});
    auto* farT = bs.MakeTarget("Far", {0, 0, 5});
    bs.Launch({0, 0, 0.5f}); // 400 m/s: about 6.7 m per step, past both in one step
    bs.Run(0.2f);
    EXPECT_EQ(nearT->CurrentHp(), 75);
    EXPECT_EQ(farT->CurrentHp(), 100);
    ASSERT_EQ(bs.owner.hits.size(), 1u);
    EXPECT_EQ(bs.owner.hits[0], ZombieBodyPartType::UNKNOWN);
    // The hit has ended the flight, so the bullet does not go on to the far target in a later
    // step.
    EXPECT_EQ(bs.LiveBullets(), 0);
}

TEST(ProjectileSweep, SurfacesWithoutHealthStopTheBulletButTakeNothing) {
    BulletScene bs;
    auto* wall = bs.scene.CreateObject("Wall");
    wall->transform().SetPosition({0, 0, 3});
    // The wall spans z 2.9 to 3.1. One step carries the bullet from 0.5 to about 7.2, past the
    // target at 5 as well, so only the order along the sweep protects that target.
    wall->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {4, 4, 0.2f}});
    auto* behind = bs.MakeTarget("Behind", {0, 0, 5});
    bs.Launch({0, 0, 0.5f});
    bs.Run(0.2f);
    EXPECT_EQ(behind->CurrentHp(), 100);
    EXPECT_TRUE(bs.owner.hits.empty());
    EXPECT_EQ(bs.LiveBullets(), 0);
}

TEST(ProjectileImpact, ExhaustedHealthStillReportsTheHit) {
    BulletScene bs;
    auto* t = bs.MakeTarget("Dead", {0, 0, 3}, 10);
    // The target is at 0 hp before the shot, so the report cannot depend on damage being dealt.
    t->Kill();
    bs.Launch({0, 0, 0.5f});
    bs.Run(0.2f);
    EXPECT_EQ(t->CurrentHp(), 0);
    EXPECT_EQ(bs.owner.hits.size(), 1u);
}

TEST(ProjectileImpact, OneImpactPerFlightAndNeverOnAnotherBullet) {
    BulletScene bs;
    auto* t = bs.MakeTarget("T", {0, 0, 30});
    // Both bullets stand still and the target is 30 away, so the direct Impact calls below are the
    // only contacts.
    Projectile* a = bs.Launch({0, 0, 0}, 0.0f);
    Projectile* b = bs.Launch({5, 0, 0}, 0.0f);
    a->Impact(b->gameObject(), {}, {}); // bullets never hit bullets
    // The refused contact must not use up the flight, or the real hit on the next line would be
    // ignored.
    EXPECT_FALSE(a->impacted());
    a->Impact(t->gameObject(), {}, {});
    a->Impact(t->gameObject(), {}, {}); // same step, second contact: ignored
    // One hit of 25 leaves 75; a counted second contact would leave 50 and add a second report.
    EXPECT_EQ(t->CurrentHp(), 75);
    EXPECT_EQ(bs.owner.hits.size(), 1u);
}

TEST(ProjectileImpact, SurfaceTagsChooseTheEffects) {
    struct Case {
        const char* tag;
        // Expected number of effects built. An untagged or unknown surface gets one concrete
        // effect, Concrete adds a second, Metal adds a metal one beside it, and Blood replaces it
        // altogether.
        int concrete, metal, blood;
    } cases[] = {
        {"", 1, 0, 0}, {"Concrete", 2, 0, 0}, {"Metal", 1, 1, 0}, {"Blood", 0, 0, 1}, {"Dirt", 1, 0, 0}};
    for (const Case& c : cases) {
        // Declared before the scene so that they are destroyed after it, since the scene and its
        // bullet hold pointers to these templates.
        CountingEffect concrete("Concrete"), metal("Metal"), blood("Blood");
        BulletScene bs;
        bs.concreteImpacts = {&concrete.tpl};
        bs.metalImpacts = {&metal.tpl};
        auto* t = bs.MakeTarget("T", {0, 0, 3});
        t->gameObject().SetTag(c.tag);
        Projectile* p = bs.Launch({0, 0, 0.5f});
        // Blood effects are set on the launched copy itself, so this has to happen before Run lets
        // it hit.
        p->bloodImpactTemplates.objects = {&blood.tpl};
        bs.Run(0.2f);
        EXPECT_EQ(concrete.built, c.concrete) << c.tag;
        EXPECT_EQ(metal.built, c.metal) << c.tag;
        EXPECT_EQ(blood.built, c.blood) << c.tag;
    }
}

TEST(ProjectileLifetime, ReturnsToItsPoolAndForgetsItsShooter) {
    BulletScene bs;
    bs.bulletLifetime = 0.5f;
    Projectile* p = bs.Launch({0, 0, 0}, 10.0f);
    // 0.4 s is still inside the 0.5 s lifetime and the next 0.2 s passes it. Nothing stands in the
    // way yet, so only the lifetime can end this flight.
    bs.Run(0.4f);
    EXPECT_TRUE(p->gameObject().activeSelf());
    bs.Run(0.2f);
    EXPECT_FALSE(p->gameObject().activeInHierarchy());
    EXPECT_EQ(bs.LiveBullets(), 0);

    // The same copy comes back; the old subscriber is gone.
    auto* again = PoolsManager::InstantiateTemplate<Projectile>(bs.scene, *bs.bulletTemplate, nullptr,
                                                                glm::vec3(0, 0, 0.5f));
    EXPECT_EQ(again, p);
    // No handler is connected this time, so an entry in the owner's hits could only come from the
    // first launch.
    again->damages = 5;
    again->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 400});
    auto* t = bs.MakeTarget("T", {0, 0, 3});
    bs.Run(0.1f);
    // The 5 hp lost prove that the bullet did hit, so the empty hit list below is not just a miss.
    EXPECT_EQ(t->CurrentHp(), 95);
    EXPECT_TRUE(bs.owner.hits.empty());
}

TEST(ProjectileTemplate, BulletWithoutColliderWarnsOnceAndStillSweeps) {
    BulletScene bs;
    ObjectTemplate bare("BareBullet", [](engine::Scene& s, engine::GameObject* parent) {
        auto* go = s.CreateObject("BareBullet", parent);
        // No collider is added, which leaves the swept ray as the only way to find the target.
        go->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.01f, .useGravity = false});
        go->AddComponent<Projectile>();
        return go;
    });
    // Must come before the first spawn: a warning already given earlier in the process would
    // otherwise be suppressed and the count would be 0.
    engine::ResetWarnOnce();
    engine::LogCapture log;
    // Spawn, release, spawn again, then spawn once more with the second copy still out: this
    // covers reused and newly built copies, and the warning may still appear only once.
    PoolsManager::ReleaseObject(
        &PoolsManager::InstantiateTemplate<Projectile>(bs.scene, bare, nullptr, glm::vec3(0, 50, 0))
             ->gameObject());
    auto* second =
        PoolsManager::InstantiateTemplate<Projectile>(bs.scene, bare, nullptr, glm::vec3(0, 50, 0));
    ASSERT_NE(second, nullptr); // a second copy, built while the first is in use
    auto* p = PoolsManager::InstantiateTemplate<Projectile>(bs.scene, bare, nullptr, glm::vec3(0, 0, 0.5f));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "BareBullet"), 1);
    p->damages = 7;
    p->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 400});
    auto* t = bs.MakeTarget("T", {0, 0, 3});
    bs.Run(0.1f);
    EXPECT_EQ(t->CurrentHp(), 93);
}

} // namespace
} // namespace horde::test

namespace horde::test {
namespace {

// A zombie's hit zone: its own small health pool and a part type.
ZombieBodyPart* MakeBodyPart(CombatScene& cs, const glm::vec3& pos, ZombieBodyPartType type, float localHP) {
    auto* go = cs.scene.CreateObject("Part");
    go->SetLayer(kTargetLayer);
    go->transform().SetPosition(pos);
    go->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {0.5f, 0.5f, 0.5f}});
    auto* part = go->AddComponent<ZombieBodyPart>();
    part->type = type;
    part->localHP = localHP;
    // localHP is a fraction of the 100 passed here, so 0.3 gives a pool of 30 hp. It has to be set
    // before this call.
    part->Setup(nullptr, 100, {});
    return part;
}

TEST(ProjectileBodyPart, DamagesThePartThenReportsDismemberAndHitWithItsType) {
    CombatScene cs;
    Weapon* weapon = cs.MakeWeapon().weapon;
    weapon->Initialize(&cs.owner);
    ZombieBodyPart* arm = MakeBodyPart(cs, {0, 0, 3}, ZombieBodyPartType::ARM, 0.3f); // 30 hp
    std::vector<std::string> events;
    // Starts at a value no chance can have, so the 1.0 expected later shows that the handler ran.
    float detachChance = -1.0f;
    auto sub = arm->damageable()->onHit.Subscribe(
        [&](const VARN::Damageable::DamageableHitData& d) { detachChance = d.damager.detachBodyPartChance; });
    auto shoot = [&] {
        auto* p = PoolsManager::InstantiateTemplate<Projectile>(cs.scene, *cs.bulletTemplate, nullptr,
                                                                glm::vec3(0, 0, 0.5f));
        p->launcher = weapon->handle<Weapon>();
        p->damages = 20;
        // Handlers are connected for each shot; one left over from an earlier flight would show up
        // as a duplicate event.
        p->onDismember.Connect(
            [&](ZombieBodyPartType t) { events.push_back("dismember " + std::to_string(int(t))); });
        p->onHit.Connect([&](ZombieBodyPartType t) { events.push_back("hit " + std::to_string(int(t))); });
        p->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 400});
        cs.Run(0.1f);
    };
    shoot(); // 30 -> 10
    EXPECT_EQ(arm->damageable()->CurrentHp(), 10);
    EXPECT_FLOAT_EQ(detachChance, 1.0f);
    shoot(); // 10 -> 0: dismembered
    shoot(); // already exhausted: dismembered again, then hit
    // ARM prints as 4. The first shot leaves 10 hp and reports only a hit; the second and third
    // find or leave the pool empty, so each reports the dismember before the hit.
    const std::vector<std::string> expected = {"hit 4", "dismember 4", "hit 4", "dismember 4", "hit 4"};
    EXPECT_EQ(events, expected);
}

TEST(ProjectileBodyPart, ReportsTheNearestPartToTheShooter) {
    CombatScene cs;
    WeaponParts w = cs.MakeWeapon();
    // Without spread the shot follows the aim exactly, so which part it meets first does not
    // depend on chance.
    w.weapon->spreadAngle = 0.0f;
    w.weapon->Initialize(&cs.owner);
    // The boxes are 0.5 deep: the head spans z 5.75 to 6.25 and the body 6.35 to 6.85, only 0.1
    // apart on the same line.
    ZombieBodyPart* head = MakeBodyPart(cs, {0.1f, -0.1f, 6}, ZombieBodyPartType::HEAD, 0.5f);
    ZombieBodyPart* body = MakeBodyPart(cs, {0.1f, -0.1f, 6.6f}, ZombieBodyPartType::BODY, 0.5f);
    // Puts the camera at the same x and y as both parts, so the line of aim runs through the head
    // and then the body.
    cs.cameraObject->transform().SetPosition({0.1f, -0.1f, 0});
    ASSERT_TRUE(w.weapon->Fire(1.0f));
    cs.Run(0.2f);
    EXPECT_LT(head->damageable()->CurrentHp(), 50);
    EXPECT_EQ(body->damageable()->CurrentHp(), 50);
    ASSERT_EQ(cs.owner.hits.size(), 1u);
    EXPECT_EQ(cs.owner.hits[0], ZombieBodyPartType::HEAD);
    // The head started with 50 hp and one shot does not exhaust it, so no dismember may be
    // reported.
    EXPECT_TRUE(cs.owner.dismembers.empty());
}

} // namespace
} // namespace horde::test

// Bullets: the swept ray, damage and reports, surface effects, lifetime and pooling.
#include "CombatFixture.h"
#include "engine/log/WarnOnce.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

using VARN::Toolkit::Pooling::ObjectTemplate;
using VARN::Toolkit::Pooling::PoolsManager;

// An effect template that counts what it built.
struct CountingEffect {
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
        auto* p = PoolsManager::InstantiateTemplate<Projectile>(scene, *bulletTemplate, nullptr, from);
        p->launcher = weapon->handle<Weapon>();
        p->damages = damages;
        p->onHit.Connect([this](ZombieBodyPartType t) { owner.OnEnemyHit(t); });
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
    EXPECT_EQ(bs.LiveBullets(), 0);
}

TEST(ProjectileSweep, SurfacesWithoutHealthStopTheBulletButTakeNothing) {
    BulletScene bs;
    auto* wall = bs.scene.CreateObject("Wall");
    wall->transform().SetPosition({0, 0, 3});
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
    t->Kill();
    bs.Launch({0, 0, 0.5f});
    bs.Run(0.2f);
    EXPECT_EQ(t->CurrentHp(), 0);
    EXPECT_EQ(bs.owner.hits.size(), 1u);
}

TEST(ProjectileImpact, OneImpactPerFlightAndNeverOnAnotherBullet) {
    BulletScene bs;
    auto* t = bs.MakeTarget("T", {0, 0, 30});
    Projectile* a = bs.Launch({0, 0, 0}, 0.0f);
    Projectile* b = bs.Launch({5, 0, 0}, 0.0f);
    a->Impact(b->gameObject(), {}, {}); // bullets never hit bullets
    EXPECT_FALSE(a->impacted());
    a->Impact(t->gameObject(), {}, {});
    a->Impact(t->gameObject(), {}, {}); // same step, second contact: ignored
    EXPECT_EQ(t->CurrentHp(), 75);
    EXPECT_EQ(bs.owner.hits.size(), 1u);
}

TEST(ProjectileImpact, SurfaceTagsChooseTheEffects) {
    struct Case {
        const char* tag;
        int concrete, metal, blood;
    } cases[] = {
        {"", 1, 0, 0}, {"Concrete", 2, 0, 0}, {"Metal", 1, 1, 0}, {"Blood", 0, 0, 1}, {"Dirt", 1, 0, 0}};
    for (const Case& c : cases) {
        CountingEffect concrete("Concrete"), metal("Metal"), blood("Blood");
        BulletScene bs;
        bs.concreteImpacts = {&concrete.tpl};
        bs.metalImpacts = {&metal.tpl};
        auto* t = bs.MakeTarget("T", {0, 0, 3});
        t->gameObject().SetTag(c.tag);
        Projectile* p = bs.Launch({0, 0, 0.5f});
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
    bs.Run(0.4f);
    EXPECT_TRUE(p->gameObject().activeSelf());
    bs.Run(0.2f);
    EXPECT_FALSE(p->gameObject().activeInHierarchy());
    EXPECT_EQ(bs.LiveBullets(), 0);

    // The same copy comes back; the old subscriber is gone.
    auto* again = PoolsManager::InstantiateTemplate<Projectile>(bs.scene, *bs.bulletTemplate, nullptr,
                                                                glm::vec3(0, 0, 0.5f));
    EXPECT_EQ(again, p);
    again->damages = 5;
    again->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 400});
    auto* t = bs.MakeTarget("T", {0, 0, 3});
    bs.Run(0.1f);
    EXPECT_EQ(t->CurrentHp(), 95);
    EXPECT_TRUE(bs.owner.hits.empty());
}

TEST(ProjectileTemplate, BulletWithoutColliderWarnsOnceAndStillSweeps) {
    BulletScene bs;
    ObjectTemplate bare("BareBullet", [](engine::Scene& s, engine::GameObject* parent) {
        auto* go = s.CreateObject("BareBullet", parent);
        go->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.01f, .useGravity = false});
        go->AddComponent<Projectile>();
        return go;
    });
    engine::ResetWarnOnce();
    engine::LogCapture log;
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

#include "game/health/Damageable.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/health/DamageableListener.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace VARN::Damageable;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

struct Journal {
    std::vector<DamageableHitData> hits;
    std::vector<DamageableHealData> heals;
    std::vector<DamageableDieData> deaths;
    engine::SubscriptionBag subs;
    explicit Journal(Damageable& d) {
        subs += d.onHit.Subscribe([this](const DamageableHitData& e) { hits.push_back(e); });
        subs += d.onHeal.Subscribe([this](const DamageableHealData& e) { heals.push_back(e); });
        subs += d.onDie.Subscribe([this](const DamageableDieData& e) { deaths.push_back(e); });
    }
};

class DamageableTest : public ::testing::Test {
protected:
    engine::Scene scene;
    Damageable* Make(int initHp, int current) {
        auto* d = scene.CreateObject("Target")->AddComponent<Damageable>(initHp);
        d->SetCurrentHp(current);
        return d;
    }
};

TEST_F(DamageableTest, HitsRemoveAtMostTheHealthThereIs) {
    struct Case {
        int hp, damage, expectRemoved, expectHp;
        bool expectDeath;
    };
    const Case cases[] = {
        {30, 50, 30, 0, true}, {100, 40, 40, 60, false}, {40, 40, 40, 0, true},
        {10, 0, 0, 10, false}, {5, INT_MAX, 5, 0, true},
    };
    for (const Case& c : cases) {
        Damageable* d = Make(100, c.hp);
        Journal j(*d);
        GameObject* shooter = scene.CreateObject("Shooter");
        DamagerData from{shooter->handle(), 0.5f, 0.25f};
        EXPECT_EQ(d->TakeDamages(c.damage, from), c.expectRemoved) << c.hp << " - " << c.damage;
        EXPECT_EQ(d->CurrentHp(), c.expectHp);
        ASSERT_EQ(j.hits.size(), 1u);
        EXPECT_EQ(j.hits[0].initialDamage, c.damage);
        EXPECT_EQ(j.hits[0].effectiveDamage, c.expectRemoved);
        EXPECT_EQ(j.hits[0].damager.damager.Get(), shooter);
        EXPECT_EQ(j.deaths.size(), c.expectDeath ? 1u : 0u);
        if (c.expectDeath) {
            EXPECT_EQ(j.deaths[0].killer.damager.Get(), shooter);
            EXPECT_FLOAT_EQ(j.deaths[0].killer.detachBodyPartChance, 0.25f);
        }
    }
}

TEST_F(DamageableTest, DeadOrInvulnerableTargetsIgnoreHits) {
    Damageable* d = Make(100, 30);
    Journal j(*d);
    d->TakeDamages(50);
    EXPECT_EQ(d->TakeDamages(50), 0);
    EXPECT_EQ(d->TakeDamages(1), 0);
    EXPECT_EQ(j.hits.size(), 1u);
    EXPECT_EQ(j.deaths.size(), 1u);

    Damageable* shielded = Make(100, 100);
    Journal k(*shielded);
    shielded->canBeDamaged = false;
    EXPECT_EQ(shielded->TakeDamages(60), 0);
    EXPECT_EQ(shielded->CurrentHp(), 100);
    EXPECT_TRUE(k.hits.empty());
}

TEST_F(DamageableTest, DeathIsNotifiedOnceForTwoHitsInTheSameFrame) {
    Damageable* d = Make(100, 100);
    Journal j(*d);
    // Two bullets resolved in one frame, each lethal.
    d->TakeDamages(120);
    d->TakeDamages(120);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(j.deaths.size(), 1u);

    // A hit subscriber that lands the killing blow itself (a chained explosion): one death.
    Damageable* chained = Make(100, 100);
    Journal c(*chained);
    auto s = chained->onHit.Subscribe([chained](const DamageableHitData& e) {
        if (e.initialDamage == 10) {
            chained->TakeDamages(500);
        }
    });
    chained->TakeDamages(10);
    EXPECT_EQ(chained->CurrentHp(), 0);
    EXPECT_EQ(c.hits.size(), 2u);
    EXPECT_EQ(c.deaths.size(), 1u);
}

TEST_F(DamageableTest, HitSubscriberThatHealsPreventsTheDeath) {
    Damageable* d = Make(100, 20);
    Journal j(*d);
    auto s = d->onHit.Subscribe([d](const DamageableHitData&) { d->Heal(50); });
    EXPECT_EQ(d->TakeDamages(30), 20);
    EXPECT_EQ(d->CurrentHp(), 50);
    EXPECT_TRUE(j.deaths.empty());
}

TEST_F(DamageableTest, HealsStopAtTheMaximumAndReviveTheDead) {
    struct Case {
        int hp, heal, expectAdded, expectHp;
    };
    const Case cases[] = {
        {90, 25, 10, 100}, {0, 30, 30, 30}, {100, 5, 0, 100}, {120, 5, 0, 120}, {50, INT_MAX, 50, 100}};
    for (const Case& c : cases) {
        Damageable* d = Make(100, c.hp);
        Journal j(*d);
        EXPECT_EQ(d->Heal(c.heal), c.expectAdded) << c.hp << " + " << c.heal;
        EXPECT_EQ(d->CurrentHp(), c.expectHp);
        ASSERT_EQ(j.heals.size(), 1u);
        EXPECT_EQ(j.heals[0].initialHeal, c.heal);
        EXPECT_EQ(j.heals[0].effectiveHeal, c.expectAdded);
    }
    Damageable* revived = Make(100, 0);
    revived->Heal(10);
    EXPECT_TRUE(revived->Alive());
    EXPECT_EQ(revived->TakeDamages(5), 5);
}

TEST_F(DamageableTest, NegativeAmountsAreRefusedWithoutAnyChange) {
    Damageable* d = Make(100, 50);
    Journal j(*d);
    LogCapture log;
    EXPECT_EQ(d->TakeDamages(-20), 0);
    EXPECT_EQ(d->Heal(-20), 0);
    d->SetInitHp(0);
    d->SetInitHp(-5);
    d->SetCurrentHp(-3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    EXPECT_EQ(d->InitHp(), 100);
    EXPECT_EQ(d->CurrentHp(), 0);
    EXPECT_TRUE(j.hits.empty());
    EXPECT_TRUE(j.heals.empty());

    auto* zero = scene.CreateObject("Zero")->AddComponent<Damageable>(0);
    EXPECT_EQ(zero->InitHp(), 1);
    EXPECT_FALSE(std::isnan(zero->HpRatio()));
}

TEST_F(DamageableTest, ComputedAmountsNeverBecomeNegativeOrNaN) {
    struct Case {
        float in;
        int out;
        bool warns;
    };
    const Case cases[] = {{12.4f, 12, false},         {12.5f, 13, false},     {0.0f, 0, false},
                          {-3.0f, 0, true},           {NAN, 0, true},         {-INFINITY, 0, true},
                          {INFINITY, INT_MAX, false}, {3e12f, INT_MAX, false}};
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(ToHealthAmount(c.in), c.out) << c.in;
        EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.warns) << c.in;
    }
}

TEST_F(DamageableTest, ExplicitKillsAndMaximumChanges) {
    Damageable* d = Make(100, 80);
    Journal j(*d);
    int changes = 0;
    auto s = d->onChangeInitHp.Subscribe([&] { ++changes; });

    d->Kill();
    d->Kill();
    EXPECT_EQ(j.deaths.size(), 2u);
    EXPECT_FALSE(j.deaths[0].killer.damager);

    d->Die({});
    EXPECT_EQ(j.deaths.size(), 3u);
    EXPECT_EQ(d->CurrentHp(), 0);

    d->SetInitHp(250);
    EXPECT_EQ(d->CurrentHp(), 250);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(d->AtMax());
    d->TakeDamages(50);
    EXPECT_FLOAT_EQ(d->HpRatio(), 0.8f);
    d->Respawn();
    EXPECT_EQ(d->CurrentHp(), 250);
}

TEST_F(DamageableTest, APoolResetRestoresFullHealth) {
    using namespace VARN::Toolkit::Pooling;
    scene.CreateObject("Pools")->AddComponent<PoolsManager>();
    ObjectTemplate zombie("Zombie", [](engine::Scene& s, engine::GameObject* parent) {
        auto* go = s.CreateObject("Zombie", parent);
        go->AddComponent<PooledObject>();
        go->AddComponent<Damageable>(60);
        return go;
    });
    auto* d = PoolsManager::InstantiateTemplate<Damageable>(scene, zombie, nullptr);
    d->TakeDamages(100);
    PoolsManager::ReleaseObject(&d->gameObject());
    auto* again = PoolsManager::InstantiateTemplate<Damageable>(scene, zombie, nullptr);
    ASSERT_EQ(again, d);
    EXPECT_EQ(again->CurrentHp(), 60);
    EXPECT_TRUE(again->Alive());
}

// Listeners hear each notification in the order they subscribed.
struct OrderListener : DamageableListener {
    std::string name;
    std::vector<std::string>* out;
    OrderListener(std::string n, std::vector<std::string>* o) : name(std::move(n)), out(o) {}
    void OnHit(const DamageableHitData&) override { out->push_back(name + ".hit"); }
    void OnDie(const DamageableDieData&) override { out->push_back(name + ".die"); }
    void OnHeal(const DamageableHealData&) override { out->push_back(name + ".heal"); }
};

TEST_F(DamageableTest, ListenersAreToldInSubscriptionOrderHitBeforeDeath) {
    GameObject* go = scene.CreateObject("Zombie");
    auto* d = go->AddComponent<Damageable>(10);
    std::vector<std::string> order;
    go->AddComponent<OrderListener>("a", &order);
    GameObject* part = scene.CreateObject("Head", go);
    part->AddComponent<OrderListener>("b", &order); // finds the Damageable on its ancestor
    go->AddComponent<OrderListener>("c", &order);

    d->TakeDamages(10);
    d->Heal(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a.hit", "b.hit", "c.hit", "a.die", "b.die", "c.die", "a.heal",
                                               "b.heal", "c.heal"}));

    // Destroyed listeners hear nothing more.
    order.clear();
    scene.Destroy(part);
    scene.FlushDestroyed();
    d->TakeDamages(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a.hit", "c.hit", "a.die", "c.die"}));
}

TEST_F(DamageableTest, ListenerFindsADamageableAddedAfterItAndWarnsWhenThereIsNone) {
    std::vector<std::string> order;
    GameObject* late = scene.CreateObject("Late");
    late->AddComponent<OrderListener>("late", &order);
    auto* d = late->AddComponent<Damageable>(10);

    GameObject* lonely = scene.CreateObject("Lonely");
    lonely->AddComponent<OrderListener>("lonely", &order);
    LogCapture log;
    scene.Frame(1.0 / 60);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no Damageable found"), 1);
    d->TakeDamages(1);
    EXPECT_EQ(order, (std::vector<std::string>{"late.hit"}));
}

} // namespace

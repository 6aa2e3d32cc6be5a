#include "DamageableFakes.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/health/DamageableAnim.h"
#include "game/health/DamageableDestroy.h"
#include "game/health/DamageableFx.h"
#include "game/health/DamageableRegenDelay.h"
#include "game/health/DamageableVibrate.h"
#include "game/health/UIDamageableCounter.h"
#include "game/health/UIDamageableGauge.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <gtest/gtest.h>

namespace {

using namespace horde::test;
using namespace VARN::Toolkit::Pooling;
using engine::GameObject;

class ListenersTest : public ::testing::Test {
protected:
    engine::Scene scene;
    GameObject* zombie = scene.CreateObject("Zombie");
    Damageable* d = zombie->AddComponent<Damageable>(20);
};

TEST_F(ListenersTest, AnimSetsOnlyTheTriggersTheAnimatorHas) {
    // The animator sits on a child model; the listener finds it there.
    auto controller = TriggerController({"Hit", "Die"});
    ASSERT_NE(controller, nullptr);
    auto* animator = scene.CreateObject("Model", zombie)->AddComponent<engine::anim::Animator>(controller);
    auto* anim = zombie->AddComponent<DamageableAnim>();
    EXPECT_EQ(anim->anim(), animator);
    EXPECT_TRUE(anim->hitTrigger.valid());
    EXPECT_TRUE(anim->dieTrigger.valid());
    EXPECT_FALSE(anim->healTrigger.valid());

    engine::LogCapture log;
    d->Heal(5); // "Heal" is not in the controller: never set, so no warning either
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    d->TakeDamages(5);
    EXPECT_TRUE(animator->GetBool("Hit"));
    EXPECT_FALSE(animator->GetBool("Die"));
    animator->ResetTrigger("Hit");
    d->TakeDamages(50);
    EXPECT_TRUE(animator->GetBool("Hit"));
    EXPECT_TRUE(animator->GetBool("Die"));
}

TEST_F(ListenersTest, AnimWithoutAnimatorOrWithEmptyTriggerDoesNothing) {
    zombie->AddComponent<DamageableAnim>();
    engine::LogCapture log;
    d->TakeDamages(50);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    AnimatorCachedParameter empty = "";
    EXPECT_FALSE(empty.valid());
    EXPECT_EQ(AnimatorCachedParameter("Hit").Hash(), engine::anim::StringToHash("Hit"));
}

TEST_F(ListenersTest, FxPlaysHitEffectsOnlyWhileAliveThenTheDeathEffect) {
    auto* player = scene.CreateObject("Fx")->AddComponent<FakeFxPlayer>();
    ObjectTemplate hitFx("Blood", nullptr), dieFx("Gore", nullptr), healFx("Sparkle", nullptr);
    auto* fx = zombie->AddComponent<DamageableFx>();
    GameObject* parent = scene.CreateObject("FxParent");
    fx->fxOverrideParent = parent->handle();
    fx->hitFx = hitFx.handle();
    fx->dieFx = dieFx.handle();
    fx->healFx = healFx.handle();

    d->TakeDamages(5);
    d->Heal(1);
    d->TakeDamages(100); // the killing hit plays no hit effect
    ASSERT_EQ(player->played.size(), 3u);
    EXPECT_EQ(player->played[0].fx, &hitFx);
    EXPECT_EQ(player->played[1].fx, &healFx);
    EXPECT_EQ(player->played[2].fx, &dieFx);
    EXPECT_EQ(player->played[0].spawner, zombie);
    EXPECT_EQ(player->played[0].parent, parent);

    fx->hitFx.Reset();
    d->Heal(20);
    d->TakeDamages(1);
    EXPECT_EQ(player->played.size(), 4u); // the heal only
}

TEST_F(ListenersTest, VibrateAsksForTheStrengthOfEachFlaggedEvent) {
    auto* vibrator = scene.CreateObject("Vibration")->AddComponent<FakeVibrator>();
    auto* v = zombie->AddComponent<DamageableVibrate>();
    v->hitVibrate = true;
    v->hitVibration = VibrationType::SMALL;
    v->dieVibrate = true;
    v->dieVibration = VibrationType::BIG;
    d->TakeDamages(5);
    d->Heal(5); // heal not flagged
    d->TakeDamages(50);
    EXPECT_EQ(vibrator->requests,
              (std::vector<VibrationType>{VibrationType::SMALL, VibrationType::SMALL, VibrationType::BIG}));
}

TEST_F(ListenersTest, DestroyReleasesToThePoolOrHandsOverToTheDelayedRelease) {
    scene.CreateObject("Pools")->AddComponent<PoolsManager>();
    struct Delayed : engine::Component {};
    ObjectTemplate prop("Barrel", [](engine::Scene& s, GameObject* parent) {
        GameObject* go = s.CreateObject("Barrel", parent);
        go->AddComponent<PooledObject>();
        go->AddComponent<Damageable>(10);
        go->AddComponent<DamageableDestroy>();
        return go;
    });
    auto* barrel = PoolsManager::InstantiateTemplate<Damageable>(scene, prop, nullptr);
    barrel->TakeDamages(10);
    EXPECT_FALSE(barrel->GetComponent<PooledObject>()->Used());
    EXPECT_FALSE(barrel->gameObject().activeSelf());

    // With a delayed release: kept disabled until the death, disabled again on reuse.
    ObjectTemplate slow("Chest", [](engine::Scene& s, GameObject* parent) {
        GameObject* go = s.CreateObject("Chest", parent);
        go->AddComponent<PooledObject>();
        go->AddComponent<Damageable>(10);
        auto* delayed = go->AddComponent<Delayed>();
        go->AddComponent<DamageableDestroy>(delayed);
        return go;
    });
    auto* chest = PoolsManager::InstantiateTemplate<Damageable>(scene, slow, nullptr);
    auto* delayed = chest->GetComponent<Delayed>();
    EXPECT_FALSE(delayed->enabled());
    chest->TakeDamages(10);
    EXPECT_TRUE(delayed->enabled());
    EXPECT_TRUE(chest->GetComponent<PooledObject>()->Used());
    PoolsManager::ReleaseObject(&chest->gameObject());
    auto* reused = PoolsManager::InstantiateTemplate<Damageable>(scene, slow, nullptr);
    ASSERT_EQ(reused, chest);
    EXPECT_FALSE(delayed->enabled());

    // Not pooled: destroyed.
    GameObject* plain = scene.CreateObject("Plain");
    auto* pd = plain->AddComponent<Damageable>(1);
    plain->AddComponent<DamageableDestroy>();
    pd->TakeDamages(1);
    EXPECT_TRUE(plain->destroyed());
}

} // namespace

namespace {

using namespace horde::test;

TEST_F(ListenersTest, APooledZombieKilledByTwoShotsInOneFrameIsReleasedOnceAndComesBackWhole) {
    scene.CreateObject("Pools")->AddComponent<PoolsManager>();
    int deaths = 0;
    ObjectTemplate walker("Walker", [](engine::Scene& s, GameObject* parent) {
        GameObject* go = s.CreateObject("Walker", parent);
        go->AddComponent<PooledObject>();
        go->AddComponent<Damageable>(50);
        go->AddComponent<DamageableDestroy>();
        return go;
    });
    auto* z = PoolsManager::InstantiateTemplate<Damageable>(scene, walker, nullptr);
    auto s = z->onDie.Subscribe([&](const DamageableDieData&) { ++deaths; });
    engine::LogCapture log;
    z->TakeDamages(80);
    z->TakeDamages(80);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_FALSE(z->GetComponent<PooledObject>()->Used());

    auto* again = PoolsManager::InstantiateTemplate<Damageable>(scene, walker, nullptr);
    ASSERT_EQ(again, z);
    EXPECT_EQ(again->CurrentHp(), 50);
    EXPECT_EQ(again->TakeDamages(20), 20);
}

TEST_F(ListenersTest, CounterShowsHealthWithItsMaximumAndFollowsIt) {
    auto* counter = scene.CreateObject("Label")->AddComponent<FakeCounter>();
    auto* gauge = scene.CreateObject("Bar")->AddComponent<FakeGauge>();
    d->SetInitHp(100);
    d->SetCurrentHp(30);
    zombie->AddComponent<UIDamageableCounter>(counter, true);
    zombie->AddComponent<UIDamageableGauge>(gauge);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(counter->Text(), "30/100");
    EXPECT_FLOAT_EQ(gauge->shown, 0.3f);

    d->TakeDamages(10);
    EXPECT_EQ(counter->target, 20);
    EXPECT_FLOAT_EQ(gauge->target, 0.2f);
    d->Heal(5);
    EXPECT_EQ(counter->target, 25);

    d->SetInitHp(250);
    EXPECT_EQ(counter->Text(), "250/250");

    auto* bare = scene.CreateObject("Bare")->AddComponent<FakeCounter>();
    zombie->AddComponent<UIDamageableCounter>(bare, false);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(bare->Text(), "250");
}

TEST_F(ListenersTest, AuthoredFieldsLoadByName) {
    engine::data::LoadErrors errors;
    auto* v = zombie->AddComponent<DamageableVibrate>();
    engine::data::LoadInto(engine::data::Json::parse(R"({"hitVibrate": true, "hitVibration": "BIG"})"), *v,
                           "vibrate.json", errors);
    auto* regen = zombie->AddComponent<DamageableRegenDelay>();
    engine::data::LoadInto(engine::data::Json::parse(R"({"healDelay": 3, "tickDuration": 0.5})"), *regen,
                           "regen.json", errors);
    engine::data::LoadInto(engine::data::Json::parse(R"({"initHp": 70, "canBeDamaged": false, "hp": 1})"), *d,
                           "zombie.json", errors);
    ASSERT_EQ(errors.size(), 1u); // the unknown "hp"
    EXPECT_NE(errors[0].ToString().find("hp"), std::string::npos);
    EXPECT_TRUE(v->hitVibrate);
    EXPECT_EQ(v->hitVibration, VibrationType::BIG);
    EXPECT_FLOAT_EQ(regen->conf.healDelay, 3.0f);
    EXPECT_FLOAT_EQ(regen->conf.healDuration, 2.0f);
    EXPECT_EQ(d->InitHp(), 70);
    EXPECT_FALSE(d->canBeDamaged);
}

} // namespace

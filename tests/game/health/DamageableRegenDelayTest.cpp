#include "game/health/DamageableRegenDelay.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace VARN::Damageable;

// Frames a hair above 0.05 s, so a 0.15 s tick is due on every third frame (waits are float
// seconds; an exact 0.05 would land just short of them).
constexpr double kFrame = 0.0501;

class RegenTest : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::GameObject* go = scene.CreateObject("Player");
    Damageable* d = go->AddComponent<Damageable>(100);
    DamageableRegenDelay* regen = go->AddComponent<DamageableRegenDelay>(d);
    std::vector<int> heals;
    engine::Subscription s =
        d->onHeal.Subscribe([this](const DamageableHealData& e) { heals.push_back(e.effectiveHeal); });

    void SetUp() override { scene.Frame(kFrame); } // Start subscribes
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame(kFrame);
        }
    }
};

TEST_F(RegenTest, RefillsAtAConstantRateInWholePointsAfterTheDelay) {
    d->TakeDamages(60);
    Frames(19);
    EXPECT_EQ(d->CurrentHp(), 40);
    EXPECT_TRUE(heals.empty());
    Frames(1); // one second: the first tick heals at once
    EXPECT_EQ(heals, (std::vector<int>{7}));
    Frames(18); // six more ticks
    EXPECT_EQ(heals.size(), 7u);
    EXPECT_EQ(d->CurrentHp(), 92);
    Frames(3); // the eighth tick, 1.05 s after the first
    EXPECT_EQ(heals, (std::vector<int>{7, 8, 7, 8, 7, 8, 7, 8}));
    EXPECT_EQ(d->CurrentHp(), 100);
    Frames(10);
    EXPECT_FALSE(regen->Regenerating());
    EXPECT_EQ(heals.size(), 8u);
}

TEST_F(RegenTest, ANewHitRestartsTheWholeSequence) {
    d->TakeDamages(60);
    Frames(12);
    d->TakeDamages(10); // during the wait
    Frames(19);
    EXPECT_TRUE(heals.empty());
    Frames(1);
    ASSERT_EQ(heals.size(), 1u);
    Frames(3);
    d->TakeDamages(5); // during the ticks
    const int hp = d->CurrentHp();
    Frames(19);
    EXPECT_EQ(d->CurrentHp(), hp);
    Frames(60);
    EXPECT_EQ(d->CurrentHp(), 100);
}

TEST_F(RegenTest, FollowsTheTimeScale) {
    d->TakeDamages(60);
    scene.clock().SetTimeScale(0.0f);
    Frames(200);
    EXPECT_TRUE(heals.empty());
    EXPECT_TRUE(regen->Regenerating());

    // A quarter speed: the one-second delay takes four real seconds, a tick 0.6.
    scene.clock().SetTimeScale(0.25f);
    Frames(79);
    EXPECT_TRUE(heals.empty());
    Frames(1);
    EXPECT_EQ(heals.size(), 1u);
    Frames(11);
    EXPECT_EQ(heals.size(), 1u);
    Frames(1);
    EXPECT_EQ(heals.size(), 2u);
    Frames(72);
    EXPECT_EQ(d->CurrentHp(), 100);
}

TEST_F(RegenTest, ForceHealStartsAtOnceAndNothingIsDoneAtFullHealth) {
    regen->ForceHeal();
    EXPECT_FALSE(regen->Regenerating());
    d->SetCurrentHp(70);
    regen->ForceHeal();
    EXPECT_EQ(heals, (std::vector<int>{7}));
    Frames(20);
    EXPECT_EQ(d->CurrentHp(), 100);
}

TEST_F(RegenTest, KillingHitStillRegeneratesBackToLife) {
    d->TakeDamages(100);
    EXPECT_FALSE(d->Alive());
    Frames(70);
    EXPECT_EQ(d->CurrentHp(), 100);
}

TEST_F(RegenTest, BrokenDurationsHealAtOnceInsteadOfLooping) {
    const DamageableRegenDelayConf broken[] = {
        {0.1f, 2.0f, 0.0f}, {0.1f, 0.0f, 0.15f}, {0.1f, 2.0f, NAN}, {0.1f, -1.0f, 0.15f}};
    for (const auto& conf : broken) {
        d->SetCurrentHp(100);
        regen->conf = conf;
        d->TakeDamages(30);
        Frames(4);
        EXPECT_EQ(d->CurrentHp(), 100) << conf.tickDuration << " " << conf.healDuration;
        EXPECT_FALSE(regen->Regenerating());
    }
}

TEST(RegenLifetime, AWatchedComponentDestroyedWhileWaitingEndsTheSequence) {
    engine::Scene scene;
    engine::GameObject* body = scene.CreateObject("Body");
    auto* d = body->AddComponent<Damageable>(100);
    auto* regen = scene.CreateObject("Regen")->AddComponent<DamageableRegenDelay>(d);
    scene.Frame(kFrame);
    d->TakeDamages(50);
    scene.Destroy(body);
    for (int i = 0; i < 60; ++i) {
        scene.Frame(kFrame);
    }
    EXPECT_FALSE(regen->Regenerating());

    // The regeneration's own object destroyed while it waits.
    engine::GameObject* other = scene.CreateObject("Other");
    auto* d2 = other->AddComponent<Damageable>(100);
    other->AddComponent<DamageableRegenDelay>(d2);
    scene.Frame(kFrame);
    d2->TakeDamages(50);
    scene.Destroy(other);
    for (int i = 0; i < 60; ++i) {
        scene.Frame(kFrame);
    }
    EXPECT_EQ(scene.sequences().RunningCount(), 0u);
}

} // namespace

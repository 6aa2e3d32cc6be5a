#include "game/zombies/MaterialBlink.h"

#include "DamageableFakes.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/zombies/Damageable.h"
#include "game/zombies/DamageableHitBlink.h"

#include <gtest/gtest.h>

namespace {

using namespace horde::test;
using engine::GameObject;

constexpr double kFrame = 0.02;

class BlinkTest : public ::testing::Test {
protected:
    engine::Scene scene;
    FakeMaterial skin{"Skin"};
    GameObject* zombie = scene.CreateObject("Zombie");
    Damageable* d = zombie->AddComponent<Damageable>(100);
    FakeRenderer* renderer = zombie->AddComponent<FakeRenderer>(&skin);
    MaterialBlink* blink = zombie->AddComponent<MaterialBlink>(
        nullptr, MaterialBlinkData{glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), 2.0f, 0.1f});
    DamageableHitBlink* hitBlink = zombie->AddComponent<DamageableHitBlink>(blink);

    void SetUp() override { scene.Frame(kFrame); }
    FakeMaterial* Copy() const { return static_cast<FakeMaterial*>(blink->blinkMat()); }
};

TEST_F(BlinkTest, AHitSwapsInATintedCopyThatFadesBackToTheOriginal) {
    d->TakeDamages(10);
    ASSERT_NE(Copy(), nullptr);
    EXPECT_EQ(renderer->material, Copy());
    EXPECT_EQ(Copy()->mainColor, glm::vec4(2.0f, 0.0f, 0.0f, 2.0f));
    EXPECT_TRUE(Copy()->keywords.count("_EMISSION"));
    EXPECT_EQ(skin.mainColor, glm::vec4(1.0f)); // the shared original is never touched

    scene.Frame(kFrame);
    scene.Frame(kFrame); // half-way
    const glm::vec4 mid = Copy()->GetColor("_EmissionColor");
    const glm::vec4 from(1, 0, 0, 1), to = skin.GetColor("_EmissionColor");
    EXPECT_NEAR(mid.r, from.r + (to.r - from.r) * 0.4f, 0.11f);
    EXPECT_GT(mid.r, to.r);
    for (int i = 0; i < 5; ++i) {
        scene.Frame(kFrame);
    }
    EXPECT_EQ(renderer->material, &skin);
    EXPECT_FALSE(blink->enabled());
    EXPECT_EQ(Copy()->GetColor("_EmissionColor"), to);
}

TEST_F(BlinkTest, AHitDuringABlinkRestartsTheFadeAndKeepsTheFirstMaterial) {
    d->TakeDamages(10);
    scene.Frame(kFrame);
    scene.Frame(kFrame);
    scene.Frame(kFrame);
    d->TakeDamages(10);
    EXPECT_EQ(blink->defaultMat(), &skin);
    scene.Frame(kFrame);
    EXPECT_NEAR(Copy()->GetColor("_EmissionColor").r, 1.0f - 0.9f * 0.2f, 0.11f);
    for (int i = 0; i < 6; ++i) {
        scene.Frame(kFrame);
    }
    EXPECT_EQ(renderer->material, &skin);
}

TEST_F(BlinkTest, TheKillingHitPutsTheOriginalBackAndStops) {
    d->TakeDamages(10);
    d->TakeDamages(200);
    EXPECT_EQ(renderer->material, &skin);
    EXPECT_FALSE(blink->enabled());
}

TEST_F(BlinkTest, ReleaseDropsTheCopyAndReuseKeepsFlashing) {
    d->TakeDamages(10);
    blink->OnRelease();
    hitBlink->OnRelease();
    EXPECT_EQ(renderer->material, &skin);
    EXPECT_EQ(blink->blinkMat(), nullptr);
    d->TakeDamages(10);
    EXPECT_EQ(renderer->material, &skin); // unsubscribed while parked
    hitBlink->OnReset();
    d->TakeDamages(10);
    EXPECT_NE(blink->blinkMat(), nullptr);
    EXPECT_EQ(renderer->material, blink->blinkMat());
}

TEST_F(BlinkTest, DestroyingTheBlinkNeverLeavesTheRendererOnAFreedCopy) {
    d->TakeDamages(10);
    scene.Destroy(blink);
    scene.FlushDestroyed();
    EXPECT_EQ(renderer->material, &skin);
    d->TakeDamages(10); // the hit blink's blink is gone: nothing happens
    EXPECT_EQ(renderer->material, &skin);
}

TEST(BlinkChildren, EveryEmissiveRendererBelowGetsItsOwnBlink) {
    engine::Scene scene;
    FakeMaterial emissive{"Emissive"}, flat{"Flat", false};
    GameObject* zombie = scene.CreateObject("Zombie");
    auto* d = zombie->AddComponent<Damageable>(100);
    GameObject* body = scene.CreateObject("Body", zombie);
    body->AddComponent<FakeRenderer>(&emissive);
    GameObject* head = scene.CreateObject("Head", body);
    head->AddComponent<FakeRenderer>(&emissive);
    GameObject* eyes = scene.CreateObject("Eyes", head);
    auto* flatRenderer = eyes->AddComponent<FakeRenderer>(&flat);
    zombie->AddComponent<DamageableHitBlinkChildren>();
    scene.Frame(kFrame);
    scene.Frame(kFrame);

    EXPECT_NE(body->GetComponent<MaterialBlink>(), nullptr);
    EXPECT_NE(head->GetComponent<DamageableHitBlink>(), nullptr);
    EXPECT_EQ(eyes->GetComponent<MaterialBlink>(), nullptr);
    d->TakeDamages(1);
    EXPECT_NE(body->GetComponent<FakeRenderer>()->material, &emissive);
    EXPECT_NE(head->GetComponent<FakeRenderer>()->material, &emissive);
    EXPECT_NE(body->GetComponent<FakeRenderer>()->material, head->GetComponent<FakeRenderer>()->material);
    EXPECT_EQ(flatRenderer->material, &flat);
}

} // namespace

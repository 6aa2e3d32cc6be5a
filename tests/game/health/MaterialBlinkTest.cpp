#include "game/health/MaterialBlink.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/health/DamageableHitBlink.h"

#include <gtest/gtest.h>

namespace {

using namespace VARN::Damageable;
using engine::GameObject;
using engine::render::MaterialPtr;
using engine::render::MeshRenderer;

constexpr double kBlinkFrame = 0.02;
constexpr const char* kEmission = "_EmissionColor";

MaterialPtr Emissive(const char* name) {
    auto m = engine::render::MakeMaterial(name, glm::vec4(1.0f));
    m->props.SetColor(kEmission, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    return m;
}

class BlinkTest : public ::testing::Test {
protected:
    engine::Scene scene;
    MaterialPtr skin = Emissive("Skin");
    GameObject* zombie = scene.CreateObject("Zombie");
    Damageable* d = zombie->AddComponent<Damageable>(100);
    MeshRenderer* renderer = zombie->AddComponent<MeshRenderer>(engine::render::MakeBox(), skin);
    MaterialBlink* blink = zombie->AddComponent<MaterialBlink>(
        nullptr, MaterialBlinkData{glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), 2.0f, 0.1f});
    DamageableHitBlink* hitBlink = zombie->AddComponent<DamageableHitBlink>(blink);

    void SetUp() override { scene.Frame(kBlinkFrame); }
    glm::vec4 CopyEmission() const { return blink->blinkMat()->props.GetColor(kEmission); }
};

TEST_F(BlinkTest, AHitSwapsInATintedCopyThatFadesBackToTheOriginal) {
    d->TakeDamages(10);
    ASSERT_NE(blink->blinkMat(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), blink->blinkMat());
    EXPECT_EQ(blink->blinkMat()->color(), glm::vec4(2.0f, 0.0f, 0.0f, 2.0f));
    EXPECT_EQ(skin->color(), glm::vec4(1.0f)); // the shared original is never touched

    scene.Frame(kBlinkFrame);
    scene.Frame(kBlinkFrame); // 0.04 of 0.1 s
    const glm::vec4 from(1, 0, 0, 1), to(0.1f, 0.2f, 0.3f, 1.0f);
    const glm::vec4 mid = CopyEmission();
    EXPECT_NEAR(mid.r, from.r + (to.r - from.r) * 0.4f, 0.11f);
    EXPECT_GT(mid.r, to.r);
    for (int i = 0; i < 5; ++i) {
        scene.Frame(kBlinkFrame);
    }
    EXPECT_EQ(renderer->sharedMaterial(), skin);
    EXPECT_FALSE(blink->enabled());
    EXPECT_EQ(CopyEmission(), to);
}

TEST_F(BlinkTest, AHitDuringABlinkRestartsTheFadeAndKeepsTheFirstMaterial) {
    d->TakeDamages(10);
    scene.Frame(kBlinkFrame);
    scene.Frame(kBlinkFrame);
    scene.Frame(kBlinkFrame);
    d->TakeDamages(10);
    EXPECT_EQ(blink->defaultMat(), skin);
    scene.Frame(kBlinkFrame);
    EXPECT_NEAR(CopyEmission().r, 1.0f - 0.9f * 0.2f, 0.11f);
    for (int i = 0; i < 6; ++i) {
        scene.Frame(kBlinkFrame);
    }
    EXPECT_EQ(renderer->sharedMaterial(), skin);
}

TEST_F(BlinkTest, TheKillingHitPutsTheOriginalBackAndStops) {
    d->TakeDamages(10);
    d->TakeDamages(200);
    EXPECT_EQ(renderer->sharedMaterial(), skin);
    EXPECT_FALSE(blink->enabled());
}

TEST_F(BlinkTest, ReleaseDropsTheCopyAndReuseKeepsFlashing) {
    d->TakeDamages(10);
    blink->OnRelease();
    hitBlink->OnRelease();
    EXPECT_EQ(renderer->sharedMaterial(), skin);
    EXPECT_EQ(blink->blinkMat(), nullptr);
    d->TakeDamages(10);
    EXPECT_EQ(renderer->sharedMaterial(), skin); // unsubscribed while parked
    hitBlink->OnReset();
    d->TakeDamages(10);
    ASSERT_NE(blink->blinkMat(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), blink->blinkMat());
}

TEST_F(BlinkTest, DestroyingTheBlinkPutsTheOriginalBack) {
    d->TakeDamages(10);
    scene.Destroy(blink);
    scene.FlushDestroyed();
    EXPECT_EQ(renderer->sharedMaterial(), skin);
    d->TakeDamages(10); // the hit blink's blink is gone: nothing happens
    EXPECT_EQ(renderer->sharedMaterial(), skin);
}

TEST(BlinkChildren, EveryEmissiveRendererBelowGetsItsOwnBlink) {
    engine::Scene scene;
    MaterialPtr emissive = Emissive("Emissive");
    MaterialPtr flat = std::make_shared<engine::render::Material>("Flat");
    GameObject* zombie = scene.CreateObject("Zombie");
    auto* d = zombie->AddComponent<Damageable>(100);
    GameObject* body = scene.CreateObject("Body", zombie);
    auto* bodyRenderer = body->AddComponent<MeshRenderer>(engine::render::MakeBox(), emissive);
    GameObject* head = scene.CreateObject("Head", body);
    auto* headRenderer = head->AddComponent<MeshRenderer>(engine::render::MakeBox(), emissive);
    GameObject* eyes = scene.CreateObject("Eyes", head);
    auto* flatRenderer = eyes->AddComponent<MeshRenderer>(engine::render::MakeBox(), flat);
    zombie->AddComponent<DamageableHitBlinkChildren>();
    scene.Frame(kBlinkFrame);
    scene.Frame(kBlinkFrame);

    EXPECT_NE(body->GetComponent<MaterialBlink>(), nullptr);
    EXPECT_NE(head->GetComponent<DamageableHitBlink>(), nullptr);
    EXPECT_EQ(eyes->GetComponent<MaterialBlink>(), nullptr);
    d->TakeDamages(1);
    EXPECT_NE(bodyRenderer->sharedMaterial(), emissive);
    EXPECT_NE(headRenderer->sharedMaterial(), emissive);
    EXPECT_NE(bodyRenderer->sharedMaterial(), headRenderer->sharedMaterial());
    EXPECT_EQ(flatRenderer->sharedMaterial(), flat);
}

} // namespace

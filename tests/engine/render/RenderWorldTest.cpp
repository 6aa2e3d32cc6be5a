#include "engine/render/RenderWorld.h"

#include "engine/anim/CullingGroup.h"
#include "engine/anim/LODGroup.h"
#include "engine/log/Log.h"
#include "engine/log/WarnOnce.h"
#include "engine/render/Frustum.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace engine::render;

struct WorldFixture : ::testing::Test {
    Scene scene;
    Camera* cam = nullptr;
    MaterialPtr mat = MakeMaterial("Zombie", {0.3f, 0.6f, 0.2f, 1.0f});
    void SetUp() override {
        // Warnings given once are remembered across tests; without this reset an earlier test
        // could use up one that a later test counts.
        ResetWarnOnce();
        cam = scene.CreateObject("Camera")->AddComponent<Camera>();
    }
    // All boxes share the same material, which lets the tests see whether a change to one leaks
    // into the others.
    MeshRenderer* Box(const glm::vec3& at, const char* name = "Box") {
        GameObject* go = scene.CreateObject(name);
        go->transform().SetPosition(at);
        return go->AddComponent<MeshRenderer>(MakeBox(), mat);
    }
};

TEST_F(WorldFixture, DrawListHoldsLiveVisibleRenderersOnly) {
    auto& world = RenderWorld::Of(scene);
    MeshRenderer* ahead = Box({0, 0, 10});
    MeshRenderer* behind = Box({0, 0, -10});
    MeshRenderer* hidden = Box({1, 0, 10});
    MeshRenderer* otherLayer = Box({-1, 0, 10});
    otherLayer->gameObject().SetLayer(5);
    // All layers except bit 5, the one just given to otherLayer.
    cam->SetCullingMask(~(1u << 5));
    hidden->SetEnabled(false);
    // Four were made. The disabled one leaves the list, while those behind the camera or on a
    // masked layer stay and are dropped only when a draw list is built.
    EXPECT_EQ(world.renderers().size(), 3u);

    std::vector<DrawItem> items;
    world.BuildDrawList(*cam, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].renderer, ahead);
    EXPECT_EQ(items[0].material, mat.get());
    // A renderer whose property block was never used passes null, so users of a draw item must
    // check it.
    EXPECT_EQ(items[0].block, nullptr);
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(otherLayer->isVisible());

    scene.Destroy(&ahead->gameObject());
    scene.Frame(0.016);
    // The vector still holds the earlier item, so the build must clear it before filling it.
    world.BuildDrawList(*cam, items);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(world.mainCamera(), cam);
}

TEST_F(WorldFixture, PropertyBlocksAndInstancesLeaveTheSharedMaterialAlone) {
    MeshRenderer* a = Box({0, 0, 10}, "A");
    MeshRenderer* b = Box({0, 1, 10}, "B");
    a->propertyBlock().SetColor(kEmissionColor, {1, 0, 0, 1});
    // Asking for material() gives b its own instance to write to, and from then on
    // sharedMaterial() returns that instance. The property block on a changes no material at all.
    b->material()->SetColor({0, 0, 1, 1});
    EXPECT_EQ(mat->color(), glm::vec4(0.3f, 0.6f, 0.2f, 1.0f));
    EXPECT_NE(b->sharedMaterial(), mat);
    EXPECT_EQ(b->sharedMaterial()->name, "Zombie (Instance)");
    EXPECT_EQ(a->sharedMaterial(), mat);
    std::vector<DrawItem> items;
    RenderWorld::Of(scene).BuildDrawList(*cam, items);
    ASSERT_EQ(items.size(), 2u);
    // Searches for a instead of relying on the order of the draw list.
    for (const auto& it : items) {
        if (it.renderer == a) {
            ASSERT_NE(it.block, nullptr);
            EXPECT_EQ(*it.block->FindColor(kEmissionColor), glm::vec4(1, 0, 0, 1));
        }
    }

    auto copy = mat->Clone("Zombie_blink");
    copy->props.SetColor(kEmissionColor, {2, 2, 2, 1});
    // The clone has its own properties, so the original keeps its black emission.
    EXPECT_EQ(*mat->props.FindColor(kEmissionColor), glm::vec4(0, 0, 0, 1));

    LogCapture log;
    // A missing property returns the caller's fallback.
    EXPECT_FLOAT_EQ(mat->props.GetFloat("_YPanning", 7.0f), 7.0f);
    mat->props.GetFloat("_YPanning");
    mat->props.SetFloat("_XPanning", std::nanf(""));
    // Two lookups of the missing name give a single warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "_YPanning"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "NaN"), 1);
    // The NaN is refused outright and does not even create the property.
    EXPECT_FALSE(mat->props.HasFloat("_XPanning"));
}

TEST_F(WorldFixture, SkinnedRendererBakesItsCurrentPose) {
    GameObject* root = scene.CreateObject("Zombie");
    root->transform().SetPosition({0, 0, 10});
    GameObject* arm = scene.CreateObject("Arm", root);
    arm->transform().SetLocalPosition({1, 0, 0});
    auto* skinned = root->AddComponent<SkinnedMeshRenderer>(mat);
    // This part names no bone and follows the renderer itself; the second follows the arm.
    skinned->AddPart({MakeBox(), {}, glm::mat4(1.0f), 0});
    skinned->AddPart({MakeBox(), arm->handle(), glm::mat4(1.0f), 0});
    arm->transform().SetLocalPosition({0, 3, 0}); // pose the arm up

    Mesh baked;
    ASSERT_TRUE(skinned->BakeMesh(baked));
    EXPECT_EQ(baked.subMeshCount(), 2u);
    // The arm's 3 plus half a box gives 3.5. The root's z of 10 must not appear, which the next
    // check confirms with -0.5.
    EXPECT_NEAR(baked.bounds.max.y, 3.5f, 1e-5f) << "baked in the renderer's space, at the current pose";
    EXPECT_NEAR(baked.bounds.min.z, -0.5f, 1e-5f);
    const uint64_t v = baked.version;
    arm->transform().SetLocalPosition({0, 1, 0});
    EXPECT_NEAR(baked.bounds.max.y, 3.5f, 1e-5f) << "frozen: later moves do not reach the copy";
    scene.Destroy(arm);
    scene.Frame(0.016);
    ASSERT_TRUE(skinned->BakeMesh(baked));
    // The part without a bone remains: an empty handle is not treated as a destroyed bone.
    EXPECT_EQ(baked.subMeshCount(), 1u) << "a destroyed bone's part is skipped";
    // Baking again into the same mesh raises its version, so a holder can tell that the content
    // changed.
    EXPECT_GT(baked.version, v);
}

TEST_F(WorldFixture, LodGroupShowsOneLevelByCameraDistance) {
    GameObject* zombie = scene.CreateObject("Zombie");
    MeshRenderer* high = zombie->AddComponent<MeshRenderer>(MakeSphere(), mat);
    MeshRenderer* low = scene.CreateObject("Low", zombie)->AddComponent<MeshRenderer>(MakeBox(), mat);
    // The levels are given far one first on purpose. They are numbered by distance, so level 0 is
    // the high mesh up to 10 and level 1 the low mesh up to 30.
    auto* lod = zombie->AddComponent<anim::LODGroup>(
        std::vector<anim::LODLevel>{{30.0f, {low->handle<Renderer>()}}, {10.0f, {high->handle<Renderer>()}}});
    struct Case {
        float z;
        int level;
        bool highShown, lowShown;
    };
    // Level 2, one past the last, means beyond every distance, with nothing shown.
    const Case cases[] = {
        {5, 0, true, false}, {20, 1, false, true}, {29.9f, 1, false, true}, {45, 2, false, false}};
    for (const Case& c : cases) {
        zombie->transform().SetPosition({0, 0, c.z});
        scene.Frame(0.016);
        EXPECT_EQ(lod->currentLevel(), c.level) << "at " << c.z;
        EXPECT_EQ(high->lodVisible(), c.highShown) << "at " << c.z;
        EXPECT_EQ(low->lodVisible(), c.lowShown) << "at " << c.z;
    }
    // The last case left both hidden, so switching off must actively show them again, without
    // waiting for a frame.
    lod->SetEnabled(false);
    EXPECT_TRUE(high->lodVisible() && low->lodVisible()) << "a switched-off group hides nothing";
    EXPECT_TRUE(high->enabled()) << "the renderers' own flags are untouched";
}

TEST_F(WorldFixture, CullingGroupReportsVisibilityAndDistanceBands) {
    anim::CullingGroup group;
    group.SetCamera(cam);
    group.SetBoundingSpheres(4);
    // Two bands: 0 reaches to 25 and 1 covers everything beyond.
    group.SetBoundingDistances({25.0f, INFINITY});
    group.SetDistanceReferencePoint(cam->transform().position());
    group.SetSphere(0, {{0, 0, 10}, 3});    // near, visible
    group.SetSphere(1, {{0, 0, 60}, 3});    // far, visible
    group.SetSphere(2, {{0, 0, -30}, 3});   // behind
    group.SetSphere(3, {{0, 0, 27.5f}, 3}); // surface at 24.5: still near
    EXPECT_TRUE(group.IsVisible(0));
    EXPECT_TRUE(group.IsVisible(1));
    // Spheres behind the camera are not visible, whatever their distance band.
    EXPECT_FALSE(group.IsVisible(2));
    EXPECT_EQ(group.GetDistance(0), 0);
    EXPECT_EQ(group.GetDistance(1), 1);
    EXPECT_EQ(group.GetDistance(3), 0);
    cam->SetEnabled(false);
    EXPECT_FALSE(group.IsVisible(0)) << "no live camera sees nothing";
    LogCapture log;
    EXPECT_FALSE(group.IsVisible(9));
    // A bad index answers with the number of bands, one past the last valid band.
    EXPECT_EQ(group.GetDistance(9), 2);
    // Both calls with index 9 share one warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "out of range"), 1);
}

TEST_F(WorldFixture, OverlaysAreFoundByNameAndStartInvisible) {
    auto& world = RenderWorld::Of(scene);
    ScreenOverlay& flash = world.Overlay("DamageFlash");
    EXPECT_FALSE(flash.visible());
    flash.color = {1, 0, 0, 0.6f};
    // The same name must return the same object, so a held reference sees later changes.
    EXPECT_EQ(&world.Overlay("DamageFlash"), &flash);
    // Setting a colour with some alpha is enough to make it visible.
    EXPECT_TRUE(world.FindOverlay("DamageFlash")->visible());
    // Finding never creates an overlay, unlike Overlay().
    EXPECT_EQ(world.FindOverlay("Nope"), nullptr);
    // Reaches the cameras that already exist; the one added below picks the size up by itself.
    world.SetScreenSize(720, 1280);
    EXPECT_EQ(cam->pixelWidth(), 720);
    auto* late = scene.CreateObject("Second")->AddComponent<Camera>();
    EXPECT_EQ(late->pixelHeight(), 1280) << "cameras enabled later take the screen size";
}

TEST_F(WorldFixture, ShadowCastersAreTheOpaqueCastersInsideTheLightsBox) {
    auto& world = RenderWorld::Of(scene);
    MeshRenderer* behindCamera = Box({0, 0, -10}, "Behind"); // out of view, still casts
    MeshRenderer* far = Box({0, 0, 200}, "Far");
    MeshRenderer* noShadow = Box({1, 0, 5}, "NoShadow");
    noShadow->castShadows = false;
    MeshRenderer* glass = Box({-1, 0, 5}, "Glass");
    auto clear = MakeMaterial("Glass", {1, 1, 1, 0.3f});
    clear->blend = BlendMode::Transparent;
    glass->SetSharedMaterial(clear);
    std::vector<DrawItem> items;
    world.BuildShadowCasterList(glm::ortho(-30.0f, 30.0f, -30.0f, 30.0f, -30.0f, 30.0f), items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].renderer, behindCamera);
    (void)far;
}

TEST(RenderSettingsNames, ShadowQualitiesAndNamedOverlays) {
    for (ShadowQuality q : {ShadowQuality::Off, ShadowQuality::Low, ShadowQuality::High}) {
        ShadowQuality back = ShadowQuality::High;
        EXPECT_TRUE(ParseShadowQuality(ToString(q), back));
        EXPECT_EQ(back, q);
    }
    ShadowQuality unchanged = ShadowQuality::Low;
    EXPECT_FALSE(ParseShadowQuality("ultra", unchanged));
    EXPECT_FALSE(ParseShadowQuality("", unchanged));
    EXPECT_EQ(unchanged, ShadowQuality::Low);

    Scene scene;
    auto& world = RenderWorld::Of(scene);
    EXPECT_EQ(world.Overlay("DamageFlash").effect, OverlayEffect::Edges);
    EXPECT_GT(world.Overlay("DamageFlash").order, world.Overlay("LowHealth").order)
        << "the flash over the grey";
    EXPECT_EQ(world.Overlay("LowHealth").effect, OverlayEffect::Desaturate);
    EXPECT_EQ(world.Overlay("Other").effect, OverlayEffect::Tint);
    EXPECT_FALSE(world.Overlay("LowHealth").visible());
}

TEST(RenderFrustum, BoxesInsideTouchingAndOutside) {
    const Frustum ortho(glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 100.0f));
    EXPECT_TRUE(ortho.Touches({{-1, -1, -5}, {1, 1, -3}}));
    EXPECT_TRUE(ortho.Touches({{9, -1, -5}, {12, 1, -3}})) << "across the side";
    EXPECT_FALSE(ortho.Touches({{11, -1, -5}, {12, 1, -3}}));
    EXPECT_FALSE(ortho.Touches({{-1, -1, 1}, {1, 1, 2}})) << "behind the near plane";
    const Frustum persp(glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 50.0f));
    EXPECT_TRUE(persp.TouchesSphere({0, 0, -10}, 0.5f));
    EXPECT_FALSE(persp.TouchesSphere({0, 0, -60}, 0.5f));
    EXPECT_FALSE(persp.TouchesSphere({20, 0, -10}, 0.5f));
}

} // namespace

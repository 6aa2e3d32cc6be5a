// Ambiances: the choice by level index, re-applying, fire variants, forcing, and the scenery
// pieces that follow the change (special materials, hidden elements, meshes, particles).
#include "game/level/AmbianceController.h"

#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/level/AmbianceOverrides.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::render::RenderWorld;

SpecialColorDef Colour(const std::string& id, glm::vec4 color) {
    SpecialColorDef c;
    c.id = id;
    c.color = color;
    return c;
}

// The one special colour is named "wall" to match the material AmbianceScene defines; an id
// without a material there is logged as an error. Everything else stays at the defaults of
// AmbianceDef, so a test switches on just the sky, light or distance it needs.
AmbianceDef Amb(const std::string& name, glm::vec3 fog, glm::vec4 wall) {
    AmbianceDef a;
    a.name = name;
    a.fogColor = glm::vec4(fog, 1.0f);
    a.specialColors = {Colour("wall", wall)};
    return a;
}

struct AmbianceScene {
    engine::LogCapture log;
    engine::Scene scene;
    AmbiancesDef def;
    AmbianceController* amb = nullptr;
    engine::render::Light* sun = nullptr;
    int changes = 0;
    // The callback captures this, so an AmbianceScene must not be copied or moved. As the last
    // member it is destroyed first, while the scene and the counter still exist.
    engine::Subscription sub;

    explicit AmbianceScene(int perAmbiance = 1, int count = 3) {
        def.changeAmbianceSectionCount = perAmbiance;
        SpecialMatDef wall;
        wall.id = "wall";
        wall.materialRef.texture = "bricks";
        wall.materialRef.worldTiling = 2.5f;
        wall.materialRef.glossiness = 0.6f;
        wall.flippable = true;
        def.specialsMatRef = {wall};
        for (int i = 0; i < count; ++i) {
            def.ambiances.push_back(
                Amb("amb" + std::to_string(i), glm::vec3(0.1f * i), glm::vec4(0.2f * i, 0, 0, 1)));
        }
        GameObject* sunObject = scene.CreateObject("Sun");
        sun = sunObject->AddComponent<engine::render::Light>();
        amb = scene.CreateObject("Ambiance")->AddComponent<AmbianceController>();
        amb->dirLight = engine::Handle<engine::render::Light>::From(sun);
        amb->Setup(&def);
        sub = amb->OnAmbianceChange.Subscribe([this] { ++changes; });
    }
    const engine::render::RenderSettings& settings() { return RenderWorld::Of(scene).settings(); }
    std::string Current() const {
        return amb->CurrentAmbianceToUse() ? amb->CurrentAmbianceToUse()->name : "none";
    }
};

TEST(AmbianceController, TheLevelIndexPicksTheAmbianceInCycles) {
    AmbianceScene s(3, 4);
    struct Case {
        long long level;
        int ambiance;
    };
    // With 3 levels per ambiance and 4 ambiances the choice is (level / 3) % 4. Level 14 gives 14
    // / 3 = 4 and 4 % 4 = 0, so the cycle starts again; level 15 gives 5 and so ambiance 1.
    for (const Case& c : {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{5, 1}, Case{9, 3}, Case{12, 0},
                          Case{14, 0}, Case{15, 1}}) {
        s.amb->SetLevelIdx(c.level, false, true);
        EXPECT_EQ(s.amb->CurrentAmbianceRealIdx(), c.ambiance) << "level " << c.level;
        EXPECT_EQ(s.Current(), "amb" + std::to_string(c.ambiance)) << "level " << c.level;
        // This index is not wrapped: at level 12 it is 4 while the real index is back to 0.
        EXPECT_EQ(s.amb->CurrentAmbianceIdx(), static_cast<int>(c.level / 3));
    }
    // A count of 0 cannot be used as a divisor, so it needs a case of its own.
    AmbianceScene zero(0, 2);
    zero.amb->SetLevelIdx(7, false, true);
    EXPECT_EQ(zero.Current(), "amb0") << "a count of 0 keeps the first ambiance";
}

TEST(AmbianceController, ApplyingSetsFogSkyLightsAndSpecialColours) {
    AmbianceScene s;
    AmbianceDef& a = s.def.ambiances[1];
    a.fogDistance = FogDistance{10, 50};
    a.skyPano = "night";
    a.changeDirLight = true;
    a.dirLightColor = {0.2f, 0.3f, 0.9f, 1};
    a.dirLightIntensity = 0.4f;
    a.changeEnvironnementLighting = true;
    a.skyColor = {0.1f, 0.1f, 0.2f, 1};
    a.look.rimColor = {0.4f, 0.5f, 0.9f, 1};
    a.look.rimFill = 0.7f;
    a.look.exposure = 1.3f;
    a.look.gain = {0.9f, 1.0f, 1.1f, 1};
    a.look.vignette = 0.4f;
    s.amb->SetLevelIdx(1, false, true);
    // The look: the zenith follows the ambient sky unless given; rim and grading as authored.
    EXPECT_EQ(s.settings().skyZenith, glm::vec3(0.1f, 0.1f, 0.2f));
    EXPECT_EQ(s.settings().rim.color, glm::vec3(0.4f, 0.5f, 0.9f));
    EXPECT_FLOAT_EQ(s.settings().rim.fill, 0.7f);
    EXPECT_FLOAT_EQ(s.settings().grading.exposure, 1.3f);
    EXPECT_EQ(s.settings().grading.gain, glm::vec3(0.9f, 1.0f, 1.1f));
    EXPECT_FLOAT_EQ(s.settings().grading.vignette, 0.4f);
    EXPECT_EQ(s.settings().fog.color, glm::vec3(0.1f));
    EXPECT_EQ(s.settings().fog.start, 10.0f);
    EXPECT_EQ(s.settings().fog.end, 50.0f);
    EXPECT_EQ(s.settings().ambient.sky, glm::vec3(0.1f, 0.1f, 0.2f));
    EXPECT_EQ(s.sun->color(), glm::vec3(0.2f, 0.3f, 0.9f));
    EXPECT_FLOAT_EQ(s.sun->intensity(), 0.4f);
    ASSERT_NE(s.settings().skybox, nullptr);
    EXPECT_EQ(s.settings().skybox->props.GetTexture("_MainTex").texture, "night");
    auto wall = s.amb->GetSpecialMat("wall", false);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->color(), glm::vec4(0.2f, 0, 0, 1));
    EXPECT_EQ(wall->props.GetTexture("_MainTex").texture, "bricks") << "the special material's own texture";
    EXPECT_FLOAT_EQ(wall->props.GetFloat(engine::render::kWorldTiling), 2.5f);
    EXPECT_FLOAT_EQ(wall->props.GetFloat(engine::render::kGlossiness), 0.6f);
    EXPECT_EQ(s.amb->GetSpecialMat("wall_f", false)->color(), glm::vec4(0.2f, 0, 0, 1)) << "flipped copy too";
    EXPECT_LT(s.amb->GetSpecialMat("wall_f", false)->mainTextureScale().y, 0.0f);
    EXPECT_EQ(s.changes, 1);

    // Another ambiance without its own distances takes the defaults, and its own look.
    s.def.ambiances[2].look.skyZenith = {0.3f, 0.5f, 0.9f, 1};
    s.amb->SetLevelIdx(2, false, true);
    EXPECT_EQ(s.settings().fog.start, s.def.defaultFogDistance.start);
    EXPECT_EQ(s.settings().fog.end, s.def.defaultFogDistance.end);
    EXPECT_EQ(s.settings().skyZenith, glm::vec3(0.3f, 0.5f, 0.9f));
    EXPECT_FLOAT_EQ(s.settings().grading.exposure, 1.0f);
}

TEST(AmbianceController, ReapplyingTheSameLevelWithoutForceChangesNothing) {
    AmbianceScene s;
    s.amb->SetLevelIdx(1, false, true);
    // Same level and no force, so the listeners hear nothing and the count stays at 1.
    s.amb->SetLevelIdx(1, false, false);
    EXPECT_EQ(s.changes, 1);
    s.amb->SetLevelIdx(1, false, true);
    EXPECT_EQ(s.changes, 2) << "forced reload re-applies";
    // Without force a new level still applies, since here each level has its own ambiance.
    s.amb->SetLevelIdx(2, false, false);
    EXPECT_EQ(s.changes, 3);
}

TEST(AmbianceController, AFireVariantChangesFogAndColoursButKeepsSkyAndLights) {
    AmbianceScene s;
    AmbianceDef& base = s.def.ambiances[0];
    base.skyPano = "day";
    base.changeDirLight = true;
    base.dirLightColor = {1, 1, 0.9f, 1};
    AmbianceDef fire = Amb("fire", {0.8f, 0.3f, 0.1f}, {1, 0.5f, 0, 1});
    fire.skyPano = "smoke";
    fire.changeDirLight = true;
    fire.dirLightColor = {1, 0, 0, 1};
    // The braces copy fire into the list, so its sky and light have to be set before this line.
    base.fireAmbiance = {fire};
    s.amb->SetLevelIdx(0, true, true);
    // CurrentAmbiance stays on the level's own ambiance; only CurrentAmbianceToUse moves to the
    // variant.
    EXPECT_EQ(s.amb->CurrentAmbiance()->name, "amb0");
    EXPECT_EQ(s.Current(), "fire");
    EXPECT_EQ(s.settings().fog.color, glm::vec3(0.8f, 0.3f, 0.1f));
    EXPECT_EQ(s.amb->GetSpecialMat("wall", false)->color(), glm::vec4(1, 0.5f, 0, 1));
    // The variant has its own sky and a red light, but both are still taken from the base.
    EXPECT_EQ(s.settings().skybox->props.GetTexture("_MainTex").texture, "day");
    EXPECT_EQ(s.sun->color(), glm::vec3(1, 1, 0.9f));
}

TEST(AmbianceController, AForcedAmbianceWinsUntilCleared) {
    AmbianceScene s;
    s.amb->SetLevelIdx(0, false, true);
    s.amb->ForceAmbiance(&s.def.ambiances[2]);
    EXPECT_EQ(s.Current(), "amb2");
    // The level moves on underneath the forced ambiance. That is why clearing it shows amb1 and
    // not amb0, without another SetLevelIdx call.
    s.amb->SetLevelIdx(1, false, true);
    EXPECT_EQ(s.Current(), "amb2");
    s.amb->ForceAmbiance(nullptr);
    EXPECT_EQ(s.Current(), "amb1");
}

TEST(AmbianceController, UndefinedSpecialMaterialsAreReported) {
    AmbianceScene s;
    s.def.ambiances[0].specialColors.push_back(Colour("roof", glm::vec4(1)));
    s.amb->SetLevelIdx(0, false, true);
    EXPECT_EQ(s.log.Count(LogLevel::Error, "Ambiance amb0 is trying to set undefined special material roof"),
              1);
    EXPECT_EQ(s.amb->GetSpecialMat("roof", true), nullptr);
    // Flip matters only to callers that pass true as the second argument; with false they get
    // exactly the material they name.
    s.amb->Flip = true;
    EXPECT_EQ(s.amb->GetSpecialMat("wall", true), s.amb->GetSpecialMat("wall_f", false));
    EXPECT_EQ(s.amb->GetSpecialMat("wall", false), s.amb->SpecialMats().at("wall"));
}

TEST(AmbianceScenery, PiecesTakeTheSpecialMaterialAndHiddenElementsFollowChanges) {
    AmbianceScene s;
    s.def.ambiances[1].hiddenElementsIds = {"lamp"};
    SpecialMeshDef cone;
    cone.id = "cover";
    cone.sharedMesh = "Cylinder";
    cone.size = {1, 2, 1};
    s.def.ambiances[1].specialMeshes = {cone};
    s.amb->SetLevelIdx(0, false, true);

    GameObject* wall = s.scene.CreateObject("Wall");
    // The object is inactive while it is built, so the component has its id before activation
    // makes it look the material up. The other pieces below follow the same order.
    wall->SetActive(false);
    auto* r = wall->AddComponent<engine::render::MeshRenderer>(engine::render::MakeBox(),
                                                               engine::render::MakeMaterial("own"));
    wall->AddComponent<AmbianceSpecialColor>()->id = "wall";
    wall->SetActive(true);
    EXPECT_EQ(r->sharedMaterial(), s.amb->GetSpecialMat("wall", false));

    GameObject* lamp = s.scene.CreateObject("Lamp");
    auto* lampRenderer = lamp->AddComponent<engine::render::MeshRenderer>(engine::render::MakeBox(), nullptr);
    lamp->SetActive(false);
    lamp->AddComponent<AmbianceHide>()->id = "lamp";
    lamp->SetActive(true);
    EXPECT_TRUE(lampRenderer->enabled());
    s.amb->SetLevelIdx(1, false, true);
    EXPECT_FALSE(lampRenderer->enabled()) << "hidden at once by the change";
    // Ambiance 2 does not list the lamp, so the renderer has to be switched back on and not merely
    // left alone.
    s.amb->SetLevelIdx(2, false, true);
    EXPECT_TRUE(lampRenderer->enabled());

    // Here the ambiance is applied before the piece exists: on activation it must take the current
    // state rather than wait for the next change.
    s.amb->SetLevelIdx(1, false, true);
    GameObject* cover = s.scene.CreateObject("Cover");
    cover->SetActive(false);
    auto* coverRenderer =
        cover->AddComponent<engine::render::MeshRenderer>(engine::render::MakeBox(), nullptr);
    cover->AddComponent<AmbianceSpecialMesh>()->id = "cover";
    cover->SetActive(true);
    ASSERT_NE(coverRenderer->mesh(), nullptr);
    EXPECT_EQ(coverRenderer->mesh(), s.amb->GetSpecialMesh("cover")) << "one shared mesh";

    GameObject* smoke = s.scene.CreateObject("Smoke");
    auto* particles = smoke->AddComponent<engine::render::ParticleSystem>();
    smoke->SetActive(false);
    smoke->AddComponent<AmbiantParticleColor>()->id = "wall";
    smoke->SetActive(true);
    // The start colour is that of the "wall" special colour: 0.2 * 1 in ambiance 1, then 0.2 * 2 =
    // 0.4 after the change.
    EXPECT_EQ(particles->def().startColor, glm::vec4(0.2f, 0, 0, 1));
    s.amb->SetLevelIdx(2, false, true);
    EXPECT_EQ(particles->def().startColor, glm::vec4(0.4f, 0, 0, 1));
}

TEST(AmbianceScenery, AColourArrayWithAnUnknownIdChangesNothing) {
    AmbianceScene s;
    s.amb->SetLevelIdx(0, false, true);
    GameObject* go = s.scene.CreateObject("Shelf");
    go->SetActive(false);
    auto own = engine::render::MakeMaterial("own");
    auto* r = go->AddComponent<engine::render::MeshRenderer>(engine::render::MakeBox(), own);
    // Two material slots, so 1 is the highest valid index.
    r->SetSharedMaterials({own, own});
    auto* arr = go->AddComponent<AmbianceSpecialColorArray>();
    // An index out of range costs only its own entry: slot 1 is still set and index 5 is logged.
    arr->ids = {{1, "wall"}, {5, "wall"}};
    go->SetActive(true);
    EXPECT_EQ(r->sharedMaterials()[1], s.amb->GetSpecialMat("wall", false));
    EXPECT_EQ(
        s.log.Count(LogLevel::Error,
                    "AmbianceSpecialColorArray failed to set material at index 5, renderer max index is 1"),
        1);

    GameObject* other = s.scene.CreateObject("Other");
    other->SetActive(false);
    auto* r2 = other->AddComponent<engine::render::MeshRenderer>(engine::render::MakeBox(), own);
    // An unknown id is stricter than a bad index: the first entry is valid, but the second one
    // keeps it from being applied too.
    other->AddComponent<AmbianceSpecialColorArray>()->ids = {{0, "wall"}, {0, "nope"}};
    other->SetActive(true);
    EXPECT_EQ(r2->sharedMaterial(), own) << "nothing applied";
    EXPECT_EQ(
        s.log.Count(LogLevel::Error, "AmbianceSpecialColorArray failed to find special material id nope"), 1);
}

} // namespace
} // namespace horde

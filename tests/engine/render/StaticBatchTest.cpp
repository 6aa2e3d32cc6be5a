// Static scenery merged per material: what is merged and what is left to draw on its own, the
// merged mesh in the root's space, and the batch following pieces shown and hidden later.
#include "engine/render/StaticBatch.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace engine::render;

struct BatchFixture : ::testing::Test {
    Scene scene;
    Camera* cam = nullptr;
    GameObject* root = nullptr;
    MaterialPtr wall = MakeMaterial("Wall", {0.6f, 0.6f, 0.6f, 1});
    MaterialPtr crate = MakeMaterial("Crate", {0.6f, 0.4f, 0.2f, 1});
    MeshPtr box = MakeBox();

    void SetUp() override {
        GameObject* eye = scene.CreateObject("Camera");
        eye->transform().SetPosition({0, 1, -30});
        cam = eye->AddComponent<Camera>();
        root = scene.CreateObject("Section");
        root->transform().SetPosition({2, 0, 0});
    }
    MeshRenderer* Piece(const char* name, glm::vec3 at, MaterialPtr m, bool isStatic = true) {
        GameObject* go = scene.CreateObject(name, root);
        go->transform().SetLocalPosition(at);
        auto* r = go->AddComponent<MeshRenderer>(box, std::move(m));
        r->isStatic = isStatic;
        return r;
    }
    std::vector<DrawItem> Drawn() {
        std::vector<DrawItem> items;
        RenderWorld::Of(scene).BuildDrawList(*cam, items);
        return items;
    }
};

TEST_F(BatchFixture, StaticPiecesMergePerMaterialAndTheRestDrawAlone) {
    Piece("WallA", {0, 0, 0}, wall);
    Piece("WallB", {2, 0, 0}, wall);
    Piece("Crate", {-2, 0, 0}, crate);
    MeshRenderer* moving = Piece("Platform", {0, 2, 0}, wall, false);
    MeshRenderer* tinted = Piece("Tinted", {0, 4, 0}, wall);
    tinted->propertyBlock().SetColor(kColor, {1, 0, 0, 1});
    MaterialPtr glass = MakeMaterial("Glass", {1, 1, 1, 0.5f});
    glass->blend = BlendMode::Transparent;
    MeshRenderer* see = Piece("Glass", {0, 6, 0}, glass);
    MeshRenderer* floor = Piece("Floor", {0, -1, 0}, wall);
    floor->castShadows = false;

    EXPECT_EQ(StaticBatch::Build(*root), 4u);
    GameObject* casters = root->Find("Static batch");
    GameObject* others = root->Find("Static batch (no shadows)");
    ASSERT_NE(casters, nullptr);
    ASSERT_NE(others, nullptr);
    const StaticBatch* batch = casters->GetComponent<StaticBatch>();
    ASSERT_EQ(batch->mesh()->subMeshCount(), 2u) << "one sub-mesh per material";
    EXPECT_EQ(batch->sourceCount(), 3u);
    EXPECT_TRUE(batch->mesh()->Validate());
    // In the root's space: the walls span x -0.5 .. 2.5 around the root, not the world origin.
    EXPECT_NEAR(batch->mesh()->bounds.min.x, -2.5f, 1e-4f);
    EXPECT_NEAR(batch->worldBounds().max.x, 4.5f, 1e-4f);

    std::vector<DrawItem> items = Drawn();
    auto drawnBy = [&](const Renderer* r) {
        return std::count_if(items.begin(), items.end(), [&](const DrawItem& d) { return d.renderer == r; });
    };
    EXPECT_EQ(items.size(), 6u); // two merged materials, the floor's batch and three pieces alone
    EXPECT_EQ(drawnBy(batch), 2);
    EXPECT_EQ(drawnBy(moving), 1) << "not static";
    EXPECT_EQ(drawnBy(tinted), 1) << "its property block would be lost";
    EXPECT_EQ(drawnBy(see), 1) << "transparent things are sorted, not merged";
    EXPECT_TRUE(floor->staticBatched());
    EXPECT_TRUE(floor->isVisible()) << "a merged piece still answers for its own visibility";

    // The sun's map gets the casting batch, not the floor's.
    std::vector<DrawItem> shadow;
    RenderWorld::Of(scene).BuildShadowCasterList(glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, -50.0f, 50.0f),
                                                 shadow);
    EXPECT_EQ(
        std::count_if(shadow.begin(), shadow.end(), [&](const DrawItem& d) { return d.renderer == batch; }),
        2);
    EXPECT_EQ(
        std::count_if(shadow.begin(), shadow.end(),
                      [&](const DrawItem& d) { return d.renderer == others->GetComponent<StaticBatch>(); }),
        0);
    EXPECT_EQ(
        std::count_if(shadow.begin(), shadow.end(), [&](const DrawItem& d) { return d.renderer == see; }), 0);
}

TEST_F(BatchFixture, PiecesShownHiddenOrChangedLaterAreMergedAgain) {
    Piece("WallA", {0, 0, 0}, wall);
    MeshRenderer* b = Piece("WallB", {2, 0, 0}, wall);
    StaticBatch::Build(*root);
    const StaticBatch* batch = root->Find("Static batch")->GetComponent<StaticBatch>();
    const size_t full = batch->mesh()->indices.size();

    b->gameObject().SetActive(false);
    scene.Frame(0.016);
    EXPECT_EQ(batch->sourceCount(), 1u);
    EXPECT_EQ(batch->mesh()->indices.size(), full / 2);

    b->gameObject().SetActive(true);
    b->SetSharedMaterial(crate);
    scene.Frame(0.016);
    EXPECT_EQ(batch->sourceCount(), 2u);
    EXPECT_EQ(batch->mesh()->subMeshCount(), 2u) << "its new material is a sub-mesh of its own";

    scene.Destroy(&b->gameObject());
    scene.Frame(0.016);
    scene.Frame(0.016);
    EXPECT_EQ(batch->sourceCount(), 1u);

    // Building again reuses the batch: no second one under the root.
    StaticBatch::Build(*root);
    int batches = 0;
    for (GameObject* c : root->children()) {
        batches += c->name() == "Static batch" ? 1 : 0;
    }
    EXPECT_EQ(batches, 1);
}

TEST_F(BatchFixture, NothingStaticMakesNoBatch) {
    Piece("Platform", {0, 0, 0}, wall, false);
    EXPECT_EQ(StaticBatch::Build(*root), 0u);
    EXPECT_EQ(root->Find("Static batch"), nullptr);
}

} // namespace

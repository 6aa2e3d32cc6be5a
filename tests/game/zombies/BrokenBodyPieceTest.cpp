/*
 * Drives a broken body piece through launch, flight, pooled return and reuse, in a real scene with
 * physics and pools. The fixture prepares one launch description and two templates, and each test
 * takes a piece from the pool, launches it and reads back its pose, mesh, colliders and pool
 * counts. The templates double as the keys by which the pools are looked up, so a test has to pass
 * the same template objects throughout. Time moves on only through scene frames.
 */
#include "game/zombies/BrokenBodyPiece.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

using VARN::Toolkit::Pooling::ObjectTemplate;
using VARN::Toolkit::Pooling::PoolsManager;

class BrokenBodyPieceTest : public ::testing::Test {
protected:
    BrokenBodyPieceTest() {
        pools = scene.CreateObject("Pools")->AddComponent<PoolsManager>();
        launch.name = "ArmL";
        launch.mesh = engine::render::MakeBox({0.1f, 0.6f, 0.1f});
        launch.position = {1.0f, 1.5f, 2.0f};
        launch.impulse = {0.0f, 12.0f, 0.0f};
        launch.lifetime = 2.0f;
        launch.bloodFx = &blood;
    }
    BrokenBodyPiece* Take() {
        return PoolsManager::InstantiateTemplate<BrokenBodyPiece>(scene, pieces, nullptr);
    }
    void Step(double seconds) {
        // The added half rounds to the nearest whole frame, so 0.1 s gives 6 frames even if the
        // product lands just under 6.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            scene.Frame(1.0 / 60.0);
        }
    }

    engine::Scene scene;
    PoolsManager* pools = nullptr;
    ObjectTemplate pieces{"BrokenPiece", BuildBrokenBodyPiece};
    ObjectTemplate blood{"Blood",
                         [](engine::Scene& s, engine::GameObject* p) { return s.CreateObject("Blood", p); }};
    BrokenPieceLaunch launch;
};

TEST_F(BrokenBodyPieceTest, APieceFliesWithItsMeshBleedsAndGoesBackToItsPoolAfterItsLifetime) {
    BrokenBodyPiece* piece = Take();
    piece->Launch(launch);
    EXPECT_EQ(piece->gameObject().name(), "ArmL_Broken");
    EXPECT_EQ(piece->GetComponent<engine::render::MeshRenderer>()->mesh(), launch.mesh);
    ASSERT_NE(piece->GetComponent<engine::MeshCollider>()->mesh(), nullptr);
    // The collider may hold a mesh object of its own, so the index counts are compared and not the
    // pointers.
    EXPECT_EQ(piece->GetComponent<engine::MeshCollider>()->mesh()->indices.size(),
              launch.mesh->indices.size());
    ASSERT_EQ(piece->gameObject().children().size(), 1u); // the blood, at the centre
    EXPECT_EQ(piece->gameObject().children()[0]->name().rfind("Blood", 0), 0u);

    Step(0.1);
    EXPECT_GT(piece->transform().position().y, 1.5f); // the impulse threw it up
    EXPECT_TRUE(piece->gameObject().activeSelf());

    // With the 6 frames already run this makes 126 frames, or 2.1 s, just past the 2 s lifetime.
    Step(2.0);
    auto& piecePool = pools->GetPoolFromTemplate(pieces);
    EXPECT_EQ(piecePool.UsedCount(), 0u);
    EXPECT_EQ(piecePool.FreeCount(), 1u);
    EXPECT_EQ(pools->GetPoolFromTemplate(blood).UsedCount(), 0u);
    EXPECT_TRUE(piece->gameObject().children().empty());

    // Reused: a second launch starts from rest at its own place, with a fresh effect.
    BrokenBodyPiece* again = Take();
    EXPECT_EQ(again, piece);
    // With no impulse this time, any velocity found after the launch would be left over from the
    // first flight.
    launch.impulse = glm::vec3(0.0f);
    launch.position = {-3.0f, 5.0f, 0.0f};
    again->Launch(launch);
    EXPECT_EQ(again->transform().position(), launch.position);
    EXPECT_EQ(again->GetComponent<engine::Rigidbody>()->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(pools->GetPoolFromTemplate(blood).UsedCount(), 1u);
}

TEST_F(BrokenBodyPieceTest, APieceInAScaledContainerKeepsTheWorldPoseAndScaleItWasLaunchedWith) {
    engine::GameObject* container = scene.CreateObject("Game");
    container->transform().SetPosition({5.0f, 0.0f, 0.0f});
    // The offset and scale make local and world values differ: world x 1 is local (1 - 5) / 2 =
    // -2, and a world height scale of 0.5 needs a local 0.25.
    container->transform().SetLocalScale(glm::vec3(2.0f));
    BrokenBodyPiece* piece = PoolsManager::InstantiateTemplate<BrokenBodyPiece>(scene, pieces, container);
    launch.impulse = glm::vec3(0.0f);
    launch.scale = {1.0f, 0.5f, 1.0f};
    piece->Launch(launch);
    EXPECT_EQ(piece->gameObject().parent(), container);
    const glm::vec3 at = piece->transform().position();
    const glm::vec3 scale = piece->transform().lossyScale();
    // World values come back through the parent's transform, so they are compared with a small
    // tolerance.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(at[i], launch.position[i], 1e-4f);
        EXPECT_NEAR(scale[i], launch.scale[i], 1e-5f);
    }
}

} // namespace
} // namespace horde::test

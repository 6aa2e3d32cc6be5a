// The shipped zombie models: every body part's mesh fills its hit box without leaving it, each
// kind comes in several outfits and tints, and a part torn off flies away as the mesh and
// material the zombie was wearing.
#include "ZombieWorld.h"
#include "engine/render/Renderer.h"
#include "game/zombies/BrokenBodyPiece.h"
#include "game/zombies/ZombieBodyPart.h"
#include "game/zombies/ZombieBuilder.h"
#include "game/zombies/ZombieLook.h"

#include <gtest/gtest.h>
#include <set>

namespace horde::testing {
namespace {

using VARN::Damageable::DamagerData;

// The box a part's collider spans in the part's own frame: a capsule's along its Y axis.
glm::vec3 HitBoxSize(const ZombieBodyPartDef& p) {
    if (p.shape == BodyPartShape::Capsule) {
        return {2.0f * p.size.x, p.size.y, 2.0f * p.size.x};
    }
    return p.size;
}

TEST(ShippedZombieModels, EachPartsMeshLiesInsideItsHitBoxAndFillsMostOfIt) {
    engine::data::LoadErrors errors;
    const ZombieLibrary lib = LoadZombieLibrary(HORDE_CONTENT_DIR, errors);
    for (const auto& e : errors) {
        ADD_FAILURE() << e.ToString();
    }
    ASSERT_EQ(lib.builders.size(), 6u) << "walker, runner, crawler, brute, armoured, boss";
    // A little slack for the facets' rounding; the meshes are drawn at the zombie's own scale,
    // as are the hit boxes, so the fit holds at every random scale.
    constexpr float kSlack = 1.05f;
    constexpr float kMinFill = 0.6f;
    for (const auto& builder : lib.builders) {
        const ZombieDef& def = builder->def();
        SCOPED_TRACE(def.name);
        const ZombieLookSet* looks = builder->looks();
        ASSERT_NE(looks, nullptr) << "dressed from its model " << def.model;
        EXPECT_GE(looks->outfits.size(), 3u);
        EXPECT_GE(looks->tints.size(), 2u);
        for (size_t o = 0; o < looks->outfits.size(); ++o) {
            size_t triangles = 0;
            for (size_t i = 0; i < def.bodyParts.size(); ++i) {
                const ZombieBodyPartDef& part = def.bodyParts[i];
                const engine::render::Mesh& mesh = *looks->outfits[o][i];
                SCOPED_TRACE(mesh.name);
                EXPECT_EQ(mesh.name, part.name + "." + std::to_string(o));
                ASSERT_TRUE(mesh.Validate());
                triangles += mesh.triangleCount();
                const glm::vec3 half = HitBoxSize(part) * 0.5f;
                for (int a = 0; a < 3; ++a) {
                    EXPECT_GE(mesh.bounds.min[a], -half[a] * kSlack) << "axis " << a;
                    EXPECT_LE(mesh.bounds.max[a], half[a] * kSlack) << "axis " << a;
                    EXPECT_GE(mesh.bounds.max[a] - mesh.bounds.min[a], 2.0f * half[a] * kMinFill)
                        << "axis " << a << ": the hit box is much bigger than what is drawn";
                }
            }
            EXPECT_GE(triangles, 300u) << "outfit " << o;
            EXPECT_LE(triangles, 2000u) << "outfit " << o;
        }
    }
}

class DressedZombieTest : public ZombieWorld {
protected:
    DressedZombieTest() : ZombieWorld(HORDE_CONTENT_DIR) {}
};

TEST_F(DressedZombieTest, ATornOffPieceIsThePartThatWasHitInTheOutfitWorn) {
    engine::LogCapture quiet;
    engine::GameObject* shooter = scene.CreateObject("Shooter");
    shooter->transform().SetPosition({0.0f, 1.5f, -10.0f});
    for (ZombieBodyPartType type :
         {ZombieBodyPartType::HEAD, ZombieBodyPartType::ARM, ZombieBodyPartType::LEG}) {
        Zombie* z = Spawn({0, 0, 5}, "Walker");
        ASSERT_NE(z, nullptr);
        ZombieLook* look = z->look.Get();
        ASSERT_NE(look, nullptr);
        look->Wear(1, 1);
        const engine::render::SkinnedMeshRenderer* renderer = z->meshBakerSkinnedMesh.Get();
        ASSERT_NE(renderer, nullptr);
        size_t index = 0;
        while (index < z->bodyParts.size() && z->bodyParts[index]->type != type) {
            ++index;
        }
        ASSERT_LT(index, z->bodyParts.size());
        ZombieBodyPart* part = z->bodyParts[index].Get();
        const engine::render::MeshPtr worn = renderer->parts()[index].mesh;
        EXPECT_EQ(worn, look->set()->outfits[1][index]) << "the renderer draws the outfit put on";

        std::vector<BrokenBodyPiece*> before;
        scene.FindComponents(before);
        part->TakeHit(100000, DamagerData{shooter->handle(), 0.0f, 1.0f});
        std::vector<BrokenBodyPiece*> pieces;
        scene.FindComponents(pieces);
        ASSERT_EQ(pieces.size(), before.size() + 1) << "one piece for the part shot";
        const BrokenBodyPiece* piece = pieces.back();
        EXPECT_EQ(piece->gameObject().name(), part->gameObject().name() + "_Broken");
        const auto* drawn = piece->GetComponent<engine::render::MeshRenderer>();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->mesh(), worn) << "the piece is the mesh drawn on the part that was hit";
        EXPECT_EQ(drawn->sharedMaterial(), look->set()->tints[1]) << "in the zombie's tint";
        EXPECT_EQ(part->transform().localScale(), glm::vec3(0.0f)) << "and the part left the body";
    }
}

TEST_F(DressedZombieTest, SpawnsWearDifferentOutfitsAndTints) {
    engine::LogCapture quiet;
    std::set<std::pair<size_t, size_t>> seen;
    for (int i = 0; i < 24; ++i) {
        Zombie* z = Spawn({static_cast<float>(i) * 2.0f, 0, 20}, "Walker");
        ASSERT_NE(z, nullptr);
        seen.insert({z->look->outfit(), z->look->tint()});
    }
    EXPECT_GE(seen.size(), 6u) << "24 spawns of three outfits and four tints";
}

} // namespace
} // namespace horde::testing

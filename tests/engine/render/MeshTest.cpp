#include "engine/render/Mesh.h"

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace engine::render;

// Every triangle's winding agrees with its vertex normals and the normals point away from the
// centre, so back-face culling and lighting both see the outside.
void ExpectClosedOutwardMesh(const Mesh& m) {
    // A failed ASSERT returns only from this helper; the calling test goes on with its next check.
    ASSERT_TRUE(m.Validate());
    ASSERT_GT(m.triangleCount(), 0u);
    const glm::vec3 centre = m.bounds.center();
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                        c = m.positions[m.indices[i + 2]];
        // The cross product points to the side the winding faces, and its length is twice the
        // triangle's area.
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-6f) {
            continue; // pole slivers
        }
        // The sum is not normalised because only the signs of the dot products matter.
        const glm::vec3 n =
            m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        ASSERT_GT(glm::dot(face, n), 0.0f) << m.name << " triangle " << i / 3 << " winds against its normals";
        // Compares with the direction from the centre to the triangle's middle. This suits convex
        // shapes; a hollow or bent mesh could fail it while being correct.
        ASSERT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0.0f)
            << m.name << " triangle " << i / 3 << " faces in";
    }
}

TEST(MeshPrimitives, AreClosedFacingOutAndSizedAsAsked) {
    struct Case {
        std::string name;
        MeshPtr mesh;
        glm::vec3 extents;
    };
    const Case cases[] = {
        {"box", MakeBox({1, 2, 3}), {0.5f, 1.0f, 1.5f}},
        {"sphere", MakeSphere(0.5f, 12, 8), {0.5f, 0.5f, 0.5f}},
        {"capsule", MakeCapsule(0.5f, 2.0f, 12, 4), {0.5f, 1.0f, 0.5f}},
        {"cylinder", MakeCylinder(0.25f, 1.0f, 12), {0.25f, 0.5f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectClosedOutwardMesh(*c.mesh);
        // Extents are half sizes. The capsule's 2.0 gives 1.0 in y, so its height includes the
        // round caps.
        EXPECT_NEAR(glm::length(c.mesh->bounds.extents() - c.extents), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(c.mesh->bounds.center()), 0.0f, 1e-4f);
    }
}

TEST(MeshPrimitives, PlaneFacesUpAndBadSizesFallBack) {
    auto plane = MakePlane({4, 2}, 3);
    ASSERT_TRUE(plane->Validate());
    // 3 x 3 cells with two triangles each.
    EXPECT_EQ(plane->triangleCount(), 18u);
    for (size_t i = 0; i < plane->indices.size(); i += 3) {
        const glm::vec3 a = plane->positions[plane->indices[i]], b = plane->positions[plane->indices[i + 1]],
                        c = plane->positions[plane->indices[i + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
    auto bad = MakeBox({-1, std::nanf(""), 2});
    // The negative and the NaN side both become 1, while the valid 2 is kept.
    EXPECT_NEAR(glm::length(bad->bounds.extents() - glm::vec3(0.5f, 0.5f, 1.0f)), 0.0f, 1e-5f);
}

TEST(MeshCombine, PlacesPartsAndGivesEachASubMesh) {
    glm::mat4 up = glm::translate(glm::mat4(1.0f), glm::vec3(0, 2, 0));
    auto combined =
        Combine({{MakeBox(), glm::mat4(1.0f)}, {nullptr, up}, {MakeSphere(0.5f, 8, 6), up}}, "Dummy");
    ASSERT_TRUE(combined->Validate());
    ASSERT_EQ(combined->subMeshCount(), 2u);
    EXPECT_EQ(combined->subMesh(0).indexCount, 36u);
    EXPECT_EQ(combined->subMesh(1).indexStart, 36u);
    EXPECT_NEAR(combined->bounds.max.y, 2.5f, 1e-5f);
    EXPECT_NEAR(combined->bounds.min.y, -0.5f, 1e-5f);
    EXPECT_TRUE(combined->colors.empty()) << "no part has colours: none are made up";
}

TEST(MeshCombine, KeepsVertexColoursAndPaintsUncolouredPartsWhite) {
    auto red = MakeBox();
    red->colors.assign(red->positions.size(), glm::vec4(1, 0, 0, 1));
    auto combined = Combine({{MakeBox(), glm::mat4(1.0f)}, {red, glm::mat4(1.0f)}});
    ASSERT_TRUE(combined->Validate());
    ASSERT_EQ(combined->colors.size(), combined->positions.size());
    EXPECT_EQ(combined->colors.front(), glm::vec4(1.0f));
    EXPECT_EQ(combined->colors.back(), glm::vec4(1, 0, 0, 1));

    red->colors.pop_back(); // one colour short: refused
    EXPECT_FALSE(red->Validate());
}

TEST(MeshColours, CombineKeepsVertexColoursAndValidateChecksThem) {
    auto tinted = MakeBox();
    tinted->colors.assign(tinted->positions.size(), glm::vec4(1, 0, 0, 1));
    auto combined = Combine({{tinted, glm::mat4(1.0f)}, {MakeBox(), glm::mat4(1.0f)}}, "Two");
    ASSERT_TRUE(combined->Validate());
    ASSERT_EQ(combined->colors.size(), combined->positions.size());
    EXPECT_EQ(combined->colors.front(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(combined->colors.back(), glm::vec4(1.0f)) << "a part without colours is white";
    EXPECT_TRUE(Combine({{MakeBox(), glm::mat4(1.0f)}})->colors.empty());

    Mesh bad = *tinted;
    bad.colors.pop_back();
    EXPECT_FALSE(bad.Validate());
    Mesh bare = *MakeBox();
    bare.normals.clear();
    bare.uvs.clear();
    EXPECT_TRUE(bare.Validate()) << "no normals and no uvs are allowed";
}

TEST(MeshColours, AMeshWithoutNormalsIsShadedFlat) {
    // Two triangles of a bent quad sharing an edge, in two sub-meshes, with colours.
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 1, 1}};
    m.indices = {0, 2, 1, 1, 2, 3};
    m.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    m.subMeshes = {{0, 3}, {3, 3}};
    Mesh flat;
    FlatShaded(m, flat);
    ASSERT_TRUE(flat.Validate());
    ASSERT_EQ(flat.positions.size(), 6u) << "each triangle has its own corners";
    ASSERT_EQ(flat.subMeshCount(), 2u);
    EXPECT_EQ(flat.subMesh(1).indexStart, 3u);
    for (size_t t = 0; t < 2; ++t) {
        const glm::vec3 a = flat.positions[t * 3], b = flat.positions[t * 3 + 1],
                        c = flat.positions[t * 3 + 2];
        const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(glm::length(flat.normals[t * 3 + k] - face), 0.0f, 1e-5f);
        }
    }
    EXPECT_NE(flat.normals[0], flat.normals[3]) << "the bend shows";
    EXPECT_EQ(flat.colors[5], glm::vec4(1, 1, 1, 1));
}

} // namespace

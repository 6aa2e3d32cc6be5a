// Model files: coloured, flat-shaded meshes by name; bad lines reported and skipped.
#include "engine/render/ModelFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace engine::render;

TEST(ModelFile, ReadsNamedMeshesWithFacetsAndVertexColours) {
    std::vector<std::string> errors;
    const auto meshes = ParseModel(R"(# two meshes
o Quad
v 0 0 0 1 0 0
v 1 0 0 1 0 0
v 1 0 -1 1 0 0
v 0 0 -1 1 0 0
f 1 2 3 4
o Tri
v 0 0 0
v 0 1 0
v 0 0 1 0.5 0.5 0.5 0.25
f -3 -2/7/1 -1
)",
                                   "two.obj", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(meshes.size(), 2u);
    const Mesh& quad = *meshes[0];
    EXPECT_EQ(quad.name, "Quad");
    ASSERT_TRUE(quad.Validate());
    EXPECT_EQ(quad.triangleCount(), 2u);
    EXPECT_EQ(quad.colors.front(), glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(quad.normals.front().y, 1.0f, 1e-6f) << "counter-clockwise seen from above faces up";
    EXPECT_EQ(quad.bounds.max, glm::vec3(1, 0, 0));
    const Mesh& tri = *meshes[1];
    EXPECT_EQ(tri.name, "Tri");
    EXPECT_EQ(tri.colors[0], glm::vec4(1.0f)) << "no colour: white";
    EXPECT_EQ(tri.colors[2], glm::vec4(0.5f, 0.5f, 0.5f, 0.25f));
    EXPECT_NEAR(std::abs(tri.normals[0].x), 1.0f, 1e-6f);
}

TEST(ModelFile, ReportsBadLinesWithTheirNumberAndLoadsTheRest) {
    struct Case {
        const char* line;
        const char* problem;
    } cases[] = {
        {"v 1 2", "a vertex needs"},         {"v 1 2 nan", "unreadable number"},
        {"v 0 0 0 2 0 0", "colour outside"}, {"f 1 2", "at least three"},
        {"f 1 2 99", "out of range"},        {"f 1 x 3", "unreadable vertex"},
        {"f 1 2 0", "unreadable vertex"},    {"bogus 1", "unknown statement"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const std::string text = std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\n") + c.line + "\nf 1 2 3\n";
        const auto meshes = ParseModel(text, "bad.obj", errors);
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_NE(errors[0].find("bad.obj:4: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
        ASSERT_EQ(meshes.size(), 1u) << c.line;
        EXPECT_EQ(meshes[0]->positions[1], glm::vec3(1, 0, 0)) << "later faces keep their vertex numbers";
    }
    std::vector<std::string> errors;
    EXPECT_TRUE(ParseModel("o Empty\nv 0 0 0\n", "e.obj", errors).empty()) << "a mesh without faces";
    EXPECT_TRUE(ParseModel(std::string(200, '\xff'), "junk.obj", errors).empty());
}

TEST(ModelLibrary, FindsMeshesByFileAndNameAndStaysInsideItsFolder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "horde_model_library_test";
    fs::remove_all(dir);
    fs::create_directories(dir / "props");
    std::ofstream(dir / "props" / "box.obj")
        << "o Lid\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\no Body\nf 1 3 2\n";
    std::ofstream(dir / "secret.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

    ModelLibrary models((dir / "props").string());
    std::string error;
    ASSERT_NE(models.Find("box:Body", &error), nullptr) << error;
    EXPECT_EQ(models.Find("box")->name, "Lid") << "the file's first mesh";
    EXPECT_EQ(models.Find("box:Body"), models.Find("box:Body")) << "read once, shared";
    EXPECT_EQ(models.Find("box:Nope", &error), nullptr);
    EXPECT_NE(error.find("no mesh \"Nope\""), std::string::npos) << error;
    EXPECT_EQ(models.Find("missing", &error), nullptr);
    EXPECT_NE(error.find("missing.obj"), std::string::npos) << error;
    for (const char* outside : {"../secret", "/etc/passwd", "a//b", "./box", ""}) {
        EXPECT_EQ(models.Find(outside, &error), nullptr) << outside;
        EXPECT_NE(error.find("bad model path"), std::string::npos) << outside;
    }
    EXPECT_EQ(models.LoadAll(), 2u);
    fs::remove_all(dir);
}

} // namespace

// What the window's renderer decides before it touches the GPU: how draw items become
// instanced draws, where the sun's shadow map looks, and the figures --stats prints.
#include "engine/render/RenderWorld.h"
#include "frontend/DrawBatches.h"
#include "frontend/RenderStats.h"
#include "frontend/ShadowFit.h"

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using namespace engine::render;
using horde::frontend::DrawBatches;

DrawItem Item(const Mesh* mesh, const Material* m, glm::vec3 at, uint32_t sub = 0,
              const MaterialProperties* block = nullptr, const Renderer* r = nullptr) {
    DrawItem d;
    d.mesh = mesh;
    d.subMesh = sub;
    d.material = m;
    d.block = block;
    d.renderer = r;
    d.model = glm::translate(glm::mat4(1.0f), at);
    return d;
}

TEST(RenderBatches, SameMeshAndMaterialDrawOnceWithEachInstancesColour) {
    const auto box = MakeBox(), ball = MakeSphere();
    const auto skin = MakeMaterial("Skin", {0.5f, 0.7f, 0.5f, 1});
    const auto shirt = MakeMaterial("Shirt", {0.5f, 0.2f, 0.2f, 1});
    auto glass = MakeMaterial("Glass", {1, 1, 1, 0.4f});
    glass->blend = BlendMode::Transparent;
    auto smoke = MakeMaterial("Smoke", {0.5f, 0.5f, 0.5f, 0.4f});
    smoke->blend = BlendMode::Transparent;
    MaterialProperties hit("hit");
    hit.SetColor(kColor, {1, 1, 1, 1});
    hit.SetColor(kEmissionColor, {0.8f, 0, 0, 1});
    std::vector<DrawItem> items = {
        Item(box.get(), skin.get(), {0, 0, 1}),   Item(ball.get(), skin.get(), {0, 0, 2}),
        Item(box.get(), shirt.get(), {0, 0, 3}),  Item(box.get(), skin.get(), {0, 0, 4}, 0, &hit),
        Item(box.get(), glass.get(), {0, 0, 5}),  Item(box.get(), skin.get(), {0, 0, 6}),
        Item(box.get(), glass.get(), {0, 0, 20}), Item(nullptr, skin.get(), {0, 0, 7}),
        Item(box.get(), smoke.get(), {0, 0, 10}),
    };
    DrawBatches b;
    b.Build(items, glm::vec3(0.0f));
    // box+skin (3), ball+skin, box+shirt, then glass, smoke and glass again, far to near.
    ASSERT_EQ(b.batches().size(), 6u);
    size_t opaque = 0;
    for (const auto& batch : b.batches()) {
        if (batch.transparent) {
            continue;
        }
        ++opaque;
        if (batch.mesh == box.get() && batch.material == skin.get()) {
            ASSERT_EQ(batch.count, 3u);
            // The hit zombie keeps its flash: the block's colours are its instance's own.
            bool flashed = false;
            for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
                flashed = flashed || b.instances()[i].emission.r > 0.5f;
            }
            EXPECT_TRUE(flashed);
        }
    }
    EXPECT_EQ(opaque, 3u);
    // Transparent draws come last, far to near: the smoke between the panes splits them.
    const auto& last = b.batches();
    EXPECT_EQ(last[3].material, glass.get());
    EXPECT_EQ(last[4].material, smoke.get());
    EXPECT_EQ(last[5].material, glass.get());
    EXPECT_FLOAT_EQ(b.instances()[last[3].first].model[3].z, 20.0f);
    EXPECT_EQ(b.triangles(), 7 * box->triangleCount() + ball->triangleCount());
}

TEST(RenderBatches, TheShadowPassGroupsByMeshAndJoinsRangesAtOnePlace) {
    // A merged mesh of two sub-meshes drawn by one renderer: one draw of both ranges.
    const auto merged = Combine({{MakeBox(), glm::mat4(1.0f)}, {MakeBox(), glm::mat4(1.0f)}});
    const auto part = MakeBox();
    const auto a = MakeMaterial("A"), c = MakeMaterial("C");
    int r1 = 0, r2 = 0, r3 = 0; // stand-ins for three renderers
    const auto* R1 = reinterpret_cast<const Renderer*>(&r1);
    const auto* R2 = reinterpret_cast<const Renderer*>(&r2);
    const auto* R3 = reinterpret_cast<const Renderer*>(&r3);
    std::vector<DrawItem> items = {
        Item(merged.get(), a.get(), {0, 0, 0}, 1, nullptr, R1),
        Item(part.get(), a.get(), {1, 0, 0}, 0, nullptr, R2),
        Item(merged.get(), c.get(), {0, 0, 0}, 0, nullptr, R1),
        Item(part.get(), c.get(), {2, 0, 0}, 0, nullptr, R3),
    };
    DrawBatches b;
    b.BuildDepthOnly(items);
    ASSERT_EQ(b.batches().size(), 2u);
    size_t total = 0;
    for (const auto& batch : b.batches()) {
        if (batch.mesh == merged.get()) {
            EXPECT_EQ(batch.indexCount, merged->indices.size()) << "both ranges in one draw";
            EXPECT_EQ(batch.count, 1u);
        } else {
            EXPECT_EQ(batch.count, 2u) << "materials do not matter for depth";
        }
        total += batch.count;
    }
    EXPECT_EQ(total, 3u);
}

// The points of the camera's view out to the shadow distance land inside the map.
TEST(RenderShadowFit, TheMapHoldsTheViewAndMovesInWholeTexels) {
    const glm::vec3 eye(3, 1.6f, -12);
    const glm::vec3 sun = glm::normalize(glm::vec3(0.4f, -1.0f, 0.3f));
    for (float yaw : {0.0f, 40.0f, 135.0f, 270.0f}) {
        const glm::quat rot = glm::quat(glm::radians(glm::vec3(10.0f, yaw, 0.0f)));
        const auto v = horde::frontend::FitShadowView(eye, rot, 60.0f, 0.5625f, 0.1f, 40.0f, sun, 2048);
        for (float d : {0.2f, 10.0f, 39.0f}) {
            for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(0, 0)}) {
                const float h = d * std::tan(glm::radians(30.0f));
                const glm::vec3 p = eye + rot * glm::vec3(c.x * h * 0.5625f, c.y * h, d);
                const glm::vec4 clip = v.viewProj * glm::vec4(p, 1.0f);
                EXPECT_LE(std::abs(clip.x / clip.w), 1.0f) << "yaw " << yaw << " d " << d;
                EXPECT_LE(std::abs(clip.y / clip.w), 1.0f) << "yaw " << yaw << " d " << d;
                EXPECT_LE(std::abs(clip.z / clip.w), 1.0f) << "yaw " << yaw << " d " << d;
            }
        }
        EXPECT_NEAR(v.texelWorld, 2.0f * v.radius / 2048.0f, 1e-6f);
    }
    // Turning on the spot keeps the map's size; a small step moves it by whole texels only.
    const auto a =
        horde::frontend::FitShadowView(eye, glm::quat(1, 0, 0, 0), 60, 0.5625f, 0.1f, 40, sun, 2048);
    const auto b = horde::frontend::FitShadowView(eye, glm::quat(glm::radians(glm::vec3(0, 90, 0))), 60,
                                                  0.5625f, 0.1f, 40, sun, 2048);
    EXPECT_FLOAT_EQ(a.radius, b.radius);
    const auto c = horde::frontend::FitShadowView(eye + glm::vec3(0.003f, 0, 0), glm::quat(1, 0, 0, 0), 60,
                                                  0.5625f, 0.1f, 40, sun, 2048);
    const glm::vec4 origin = a.viewProj * glm::vec4(0, 0, 0, 1), moved = c.viewProj * glm::vec4(0, 0, 0, 1);
    const float shiftTexels = (moved.x - origin.x) * 0.5f * 2048.0f;
    EXPECT_NEAR(shiftTexels, std::round(shiftTexels), 1e-2f);
}

TEST(RenderStats, OneLinePerSecondAndASummary) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    horde::frontend::FrameStats stats(out);
    for (int i = 0; i < 150; ++i) {
        horde::frontend::FrameSample s;
        s.frameMs = i < 60 ? 16.0 : 20.0;
        s.updateMs = 4.0;
        s.renderMs = 6.0;
        s.counters.drawCalls = 100 + static_cast<size_t>(i % 3);
        s.counters.triangles = 5000;
        s.counters.shadowCasters = 40;
        s.timeScale = 0.5f;
        stats.Add(s, (i + 1) / 60.0);
    }
    stats.Finish(2.5);
    std::rewind(out);
    std::vector<nlohmann::json> lines;
    char buf[2048];
    while (std::fgets(buf, sizeof buf, out)) {
        lines.push_back(nlohmann::json::parse(buf));
    }
    std::fclose(out);
    ASSERT_EQ(lines.size(), 4u) << "two whole seconds, the half second left at exit, the summary";
    EXPECT_EQ(lines[0]["event"], "stats");
    EXPECT_EQ(lines[0]["second"], 1);
    EXPECT_DOUBLE_EQ(lines[0]["update_ms"].get<double>(), 4.0);
    EXPECT_EQ(lines[0]["draw_calls_max"], 102);
    EXPECT_DOUBLE_EQ(lines[0]["time_scale"].get<double>(), 0.5);
    EXPECT_EQ(lines[1]["shadow_casters"], 40);
    EXPECT_EQ(lines[2]["frames"], 31);
    const auto& sum = lines[3];
    EXPECT_EQ(sum["event"], "stats_summary");
    EXPECT_EQ(sum["frames"], 150);
    EXPECT_DOUBLE_EQ(sum["frame_ms"]["max"].get<double>(), 20.0);
    EXPECT_DOUBLE_EQ(sum["frame_ms"]["p95"].get<double>(), 20.0);
    EXPECT_DOUBLE_EQ(sum["draw_calls"]["max"].get<double>(), 102.0);
    EXPECT_DOUBLE_EQ(sum["fps"].get<double>(), 60.0);
}

} // namespace

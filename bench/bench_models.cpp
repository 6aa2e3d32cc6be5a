// The generated models' costs: reading every model file of the content (budget: 50 ms in all),
// and the triangles the camera draws in a wave of 100 zombies in front of the player (budget:
// 150,000 a frame, the zombies' share of a phone's frame at 60 frames a second; each kind is
// 800 to 950 triangles, so a wave all in view stays near 90,000).
//
//   build/release/bench/bench_models
//
// Each benchmark reports its figure beside its budget and fails (an error in the report) when
// the figure is over it.
#include "ZombieStage.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelFile.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContent.h"
#include "game/zombies/ZombieLayers.h"
#include "game/zombies/ZombieTemplates.h"
#include "game/zombies/ZombiesController.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>

namespace {

constexpr double kLoadBudgetMs = 50.0;
constexpr double kTriangleBudget = 150000.0;
constexpr int kZombies = 100;
constexpr double kFrame = 1.0 / 60.0;

void LoadEveryModel(benchmark::State& state) {
    size_t meshes = 0, triangles = 0;
    double slowestMs = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine::render::ModelLibrary models(std::string(HORDE_CONTENT_DIR) + "/models");
        meshes = models.LoadAll();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        slowestMs = std::max(slowestMs, ms);
        if (!models.errors().empty()) {
            state.SkipWithError(models.errors().front().c_str());
            break;
        }
        benchmark::DoNotOptimize(meshes);
        triangles = 0;
        namespace fs = std::filesystem;
        for (const auto& e : fs::recursive_directory_iterator(models.folder())) {
            if (e.path().extension() == ".obj") {
                std::string rel = fs::relative(e.path(), models.folder()).generic_string();
                for (const auto& m : models.File(rel.substr(0, rel.size() - 4))) {
                    triangles += m->triangleCount();
                }
            }
        }
    }
    state.counters["meshes"] = static_cast<double>(meshes);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["slowest_ms"] = slowestMs;
    state.counters["budget_ms"] = kLoadBudgetMs;
    if (slowestMs > kLoadBudgetMs) {
        state.SkipWithError("reading the models took longer than the 50 ms budget");
    }
}
BENCHMARK(LoadEveryModel)->Unit(benchmark::kMillisecond)->Iterations(20);

// A wave of the level's mix coming at the player from 5 to 40 m, in a 70 degree wedge ahead of
// the camera: the near ones animated, those past the far distance frozen as baked meshes.
struct Wave {
    engine::Scene scene;
    engine::render::Camera* camera = nullptr;

    Wave() {
        camera = BuildZombieStage(scene, {0, 1.7f, 0});
        engine::render::RenderWorld::Of(scene).SetScreenSize(720, 1280);
        engine::GameObject* player = scene.CreateObject("Player");
        auto* registry = scene.CreateObject("Zombies")->AddComponent<horde::ZombiesController>();
        const char* mix[] = {"Walker", "Walker",  "Walker", "Runner",
                             "Runner", "Crawler", "Brute",  "Armoured"};
        for (int k = 0; k < kZombies; ++k) {
            const float a = glm::radians(-35.0f + 70.0f * static_cast<float>((k * 37) % kZombies) / kZombies);
            const float r = 5.0f + 35.0f * static_cast<float>(k) / kZombies;
            registry->SpawnZombie(mix[k % 8], {r * std::sin(a), 0.0f, r * std::cos(a)}, player);
        }
        for (int i = 0; i < 30; ++i) {
            scene.Frame(kFrame); // display modes settle: culling, baked far meshes
        }
    }
};

void HundredZombieWaveTriangles(benchmark::State& state) {
    static Wave wave;
    std::vector<engine::render::DrawItem> items;
    double triangles = 0.0;
    for (auto _ : state) {
        engine::render::RenderWorld::Of(wave.scene).BuildDrawList(*wave.camera, items);
        size_t sum = 0;
        for (const auto& item : items) {
            sum += item.mesh != nullptr ? item.mesh->subMesh(item.subMesh).indexCount / 3 : 0;
        }
        triangles = static_cast<double>(sum);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["triangles"] = triangles;
    state.counters["draws"] = static_cast<double>(items.size());
    state.counters["budget"] = kTriangleBudget;
    if (triangles > kTriangleBudget) {
        state.SkipWithError("the wave draws more triangles than its budget");
    }
}
BENCHMARK(HundredZombieWaveTriangles)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

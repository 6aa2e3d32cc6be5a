// Building the procedural layouts that cost the most: a full Poisson scatter and a whole cached
// circle.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/level/positions/PoissonDisk.h"
#include "game/level/positions/StatelessShapes.h"

#include <benchmark/benchmark.h>

namespace {

// Times two layouts: a point scatter for radius 40 and 120, and a walk over 1066 indices of a
// circle.
void BM_PoissonScatter(benchmark::State& state) {
    const float radius = static_cast<float>(state.range(0));
    size_t points = 0;
    for (auto _ : state) {
        // A new generator with the same seed makes each iteration repeat the same scatter, so the
        // point count of the last one holds for all.
        VARN::Toolkit::Random random(7);
        auto pts = VARN::Positions::PoissonDisk::ComputePositionsInRadius(radius, random, 2.0f, 3);
        points = pts.size();
        benchmark::DoNotOptimize(pts.data());
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_PoissonScatter)->Arg(40)->Arg(120)->Unit(benchmark::kMillisecond);

void BM_CircleAllPositions(benchmark::State& state) {
    engine::Scene scene;
    auto* circle = scene.CreateObject()->AddComponent<VARN::Positions::PosShapeCircle>();
    for (auto _ : state) {
        glm::vec3 sum(0.0f), p;
        for (int i = 0; i < 1066; ++i) {
            // p has no initial value, so it is added only when the call reports a position; the
            // sum then makes the result depend on each position found.
            if (circle->GetLocalPositionIndex(i, p)) {
                sum += p;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CircleAllPositions)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

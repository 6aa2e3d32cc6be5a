// Pool take/release of N objects per frame (1,000 is the target load): time, and heap allocations once the
// pool is warm.
#include "AllocationCounter.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/pooling/PooledObjectListener.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <vector>

// The replacement operators below pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

using namespace VARN::Toolkit::Pooling;

// Times a frame that takes N copies from a pool and then returns them all, with or without a child
// object on each copy. TakeRelease does the work for both benchmarks: it defines the template,
// creates a manager preloaded with N copies, runs one frame untimed and then repeats that frame.
// Releases start only after the last take, so all N copies are out at the same time.
struct ResetCounter : engine::Component, PooledObjectListener {
    int resets = 0;
    void OnReset() override { ++resets; }
};

// `withChild`: each copy carries a child object, as most effects and bullets do.
void TakeRelease(benchmark::State& state, bool withChild) {
    const int kCount = static_cast<int>(state.range(0));
    engine::Scene scene;
    ObjectTemplate tpl("Bullet", [withChild](engine::Scene& s, engine::GameObject* parent) {
        engine::GameObject* go = s.CreateObject("Bullet", parent);
        go->AddComponent<PooledObject>();
        go->AddComponent<ResetCounter>();
        if (withChild) {
            // Puts a second listener below the root of the copy, so this variant has two listeners
            // per copy instead of one.
            s.CreateObject("Trail", go)->AddComponent<ResetCounter>();
        }
        return go;
    });
    // The preload count equals the number of copies that are out at once in a frame.
    scene.CreateObject("Pools")->AddComponent<PoolsManager>(
        std::vector<PreloadTemplate>{{tpl.handle(), kCount}});
    engine::GameObject* parent = scene.CreateObject("Bullets");
    // Sized once here, so the frame only overwrites slots and the vector adds no allocations of
    // its own.
    std::vector<engine::GameObject*> taken(kCount);

    auto frame = [&] {
        for (int i = 0; i < kCount; ++i) {
            taken[i] =
                PoolsManager::InstantiateTemplate<engine::GameObject>(scene, tpl, parent, glm::vec3(i, 0, 0));
        }
        for (int i = 0; i < kCount; ++i) {
            PoolsManager::ReleaseObject(taken[i]);
        }
    };
    frame(); // reach every buffer's final size

    long long allocations = 0;
    for (auto _ : state) {
        // Read on both sides of the frame, so allocations made between iterations are left out.
        long long before = horde::bench::Allocations();
        frame();
        allocations += horde::bench::Allocations() - before;
        benchmark::DoNotOptimize(taken.data());
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // The factor 2 counts a take and a release for each object: 1000 objects give 2000 per
    // iteration, which the flag multiplies by the iterations and divides by the time.
    state.counters["objects_per_s"] =
        benchmark::Counter(static_cast<double>(kCount) * 2, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PoolTakeRelease(benchmark::State& state) {
    TakeRelease(state, false);
}
void BM_PoolTakeReleaseWithChild(benchmark::State& state) {
    TakeRelease(state, true);
}
BENCHMARK(BM_PoolTakeRelease)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoolTakeReleaseWithChild)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

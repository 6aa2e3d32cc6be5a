// Physics query costs in the horde arena (200 capsules among 2,000 static boxes).
#include "AllocationCounter.h"
#include "arena_scene.h"

#include <array>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

// Times ray casts, sphere overlaps and whole frames in one arena, with a ray test on a raw world
// for comparison. Engine and Raw build their worlds on first call and keep them until the program
// ends, so all the engine benchmarks share one scene. The queries leave that scene unstepped;
// BM_ArenaStep moves it forward and is registered last, so in the default order the queries come
// before it.
constexpr int kZombies = 200;

struct EngineArena {
    engine::Scene scene;
    engine::PhysicsWorld* physics = nullptr;
    EngineArena() {
        arena::BuildEngineScene(scene, kZombies);
        physics = &engine::PhysicsWorld::Get(scene);
        for (int i = 0; i < 120; ++i) {
            scene.Frame(arena::kStep); // let the horde start moving
        }
    }
};

// Called ahead of the timed loops, so building the arena and its 120 opening frames stay out of
// the measurements.
EngineArena& Engine() {
    static EngineArena a;
    return a;
}

arena::RawWorld& Raw() {
    static arena::RawWorld w(kZombies);
    return w;
}

void BM_RaycastNonAlloc(benchmark::State& state) {
    EngineArena& a = Engine();
    std::array<engine::RaycastHit, 16> buffer;
    int r = 0;
    long hits = 0;
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        glm::vec3 from;
        glm::vec3 to;
        // The index wraps at kRaysPerStep, so the iterations cycle through the rays of step 0
        // instead of repeating a single one.
        arena::Ray(0, r++ % arena::kRaysPerStep, from, to);
        // Direction and range both come from to - from, the range being its length, which limits
        // the query to the segment between the two points.
        hits += a.physics->RaycastNonAlloc(from, to - from, buffer, glm::length(to - from));
    }
    const long long allocs = horde::bench::Allocations() - before;
    state.counters["allocs_per_ray"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["hits_per_ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastNonAlloc);

void BM_RaycastNearest(benchmark::State& state) {
    EngineArena& a = Engine();
    engine::RaycastHit hit;
    int r = 0;
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        glm::vec3 from;
        glm::vec3 to;
        arena::Ray(0, r++ % arena::kRaysPerStep, from, to);
        benchmark::DoNotOptimize(a.physics->Raycast(from, to - from, hit, glm::length(to - from)));
    }
    state.counters["allocs_per_ray"] =
        static_cast<double>(horde::bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastNearest);

// Takes the same rays in the same order as the engine versions, but hands over the two end points
// directly and reports time only.
void BM_RawBulletRayTest(benchmark::State& state) {
    arena::RawWorld& w = Raw();
    int r = 0;
    for (auto _ : state) {
        glm::vec3 from;
        glm::vec3 to;
        arena::Ray(0, r++ % arena::kRaysPerStep, from, to);
        benchmark::DoNotOptimize(w.Raycast(from, to));
    }
}
BENCHMARK(BM_RawBulletRayTest);

void BM_OverlapSphereNonAlloc(benchmark::State& state) {
    EngineArena& a = Engine();
    std::array<engine::Collider*, 32> buffer;
    int k = 0;
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        // Centres cycle through the start positions 0 to 199 and then begin again at 0. The horde
        // has moved since, so a centre need not have a zombie on it.
        const glm::vec3 c = arena::ZombieStart(k++ % kZombies, kZombies);
        benchmark::DoNotOptimize(a.physics->OverlapSphereNonAlloc(c, 3.0f, buffer));
    }
    state.counters["allocs_per_query"] =
        static_cast<double>(horde::bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphereNonAlloc);

void BM_ArenaStep(benchmark::State& state) {
    EngineArena& a = Engine();
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        // Each iteration continues from the state the last one left, so a longer run also covers
        // later stages of the horde's movement.
        a.scene.Frame(arena::kStep);
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(horde::bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ArenaStep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Particle update with 2,000 live particles (ten emitters of 200), gravity and drag.
// Reports allocations per frame in steady state (expected 0).
#include "AllocationCounter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

using namespace engine;
using namespace engine::render;

// Times one step of 1/60 s for ten looping emitters that differ only in their seed. The emitters
// are stepped directly through Simulate and not by scene frames, first untimed until births and
// deaths balance, then under the timer.
void BM_Particles2000(benchmark::State& state) {
    Scene scene;
    ParticleSystemDef def;
    def.looping = true;
    def.duration = 1.0f;
    def.rateOverTime = 100.0f; // x 2 s lifetime = 200 live per emitter
    def.startLifetime = {2.0f, 2.0f};
    def.startSpeed = {1.0f, 3.0f};
    def.gravityModifier = 0.3f;
    def.drag = 0.1f;
    def.maxParticles = 256;
    def.bursts = {{0.5f, 4}};
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 10; ++i) {
        def.seed = static_cast<uint32_t>(i + 1);
        // Overrides the rate set above: 98 per second over a 2 s lifetime gives 196 live particles
        // per emitter before bursts, below the cap of 256.
        def.rateOverTime = 98.0f;
        auto* ps = scene.CreateObject("Fx")->AddComponent<ParticleSystem>(def);
        ps->Play();
        systems.push_back(ps);
    }
    // 180 steps make 3 s, longer than the 2 s lifetime, so the first particles have already died
    // when counting starts.
    for (int i = 0; i < 180; ++i) {
        for (auto* ps : systems) {
            ps->Simulate(1.0f / 60.0f);
        }
    }
    const long long before = horde::bench::Allocations();
    long live = 0;
    for (auto _ : state) {
        // Cleared on each pass so that the counter shows the last frame's total, not a sum over
        // all iterations.
        live = 0;
        for (auto* ps : systems) {
            ps->Simulate(1.0f / 60.0f);
            live += ps->particleCount();
        }
        benchmark::DoNotOptimize(live);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(horde::bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["live_particles"] = static_cast<double>(live);
}
BENCHMARK(BM_Particles2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// A frame of 200 live zombies walking at a target on a flat section, with their LOD groups,
// culling and display modes, beside the physics step alone in the same scene; allocations per
// frame once the crowd is in steady state.
#include "AllocationCounter.h"
#include "ZombieStage.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContent.h"
#include "game/zombies/ZombieCulling.h"
#include "game/zombies/ZombieLayers.h"
#include "game/zombies/ZombieTemplates.h"
#include "game/zombies/ZombiesController.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kZombies = 200;
constexpr double kFrame = 1.0 / 60.0;

// 200 walkers on a ring of 8 to 40 m around the target, a camera behind the target looking
// across the crowd: some zombies near, some far, some out of view.
struct Horde {
    engine::Scene scene;
    horde::ZombiesController* registry = nullptr;
    engine::GameObject* target = nullptr;
    engine::SubscriptionBag subs;
    long cullingChanges = 0; // zombies crossing the view's edges switch display mode

    Horde() {
        BuildZombieStage(scene, {0, 1.7f, -6});
        target = scene.CreateObject("Target");
        registry = scene.CreateObject("Zombies")->AddComponent<horde::ZombiesController>();
        for (int k = 0; k < kZombies; ++k) {
            const float a = static_cast<float>(k) * 6.2831853f / kZombies;
            const float r = 8.0f + static_cast<float>(k % 9) * 4.0f;
            horde::Zombie* z =
                registry->SpawnZombie("Walker", {r * std::cos(a), 0.0f, r * std::sin(a)}, target);
            subs += z->culling->onStateChange.Subscribe([this] { ++cullingChanges; });
        }
        for (int i = 0; i < 600; ++i) {
            scene.Frame(kFrame); // the crowd reaches its steady state around the target
        }
    }
};

Horde& TheHorde() {
    static Horde h;
    return h;
}

// `chase`: the target circles at 1.5 m/s, so the whole crowd keeps walking and turning.
void ZombieFrames(benchmark::State& state, bool chase) {
    Horde& h = TheHorde();
    double angle = 0.0;
    long long allocations = 0, quietAllocations = 0;
    long quietFrames = 0;
    const long changesBefore = h.cullingChanges;
    for (auto _ : state) {
        const long long before = horde::bench::Allocations();
        const long changes = h.cullingChanges;
        if (chase) {
            angle += 1.5 * kFrame / 12.0;
            h.target->transform().SetPosition({12.0f * static_cast<float>(std::cos(angle)), 0.0f,
                                               12.0f * static_cast<float>(std::sin(angle))});
        }
        h.scene.Frame(kFrame);
        const long long made = horde::bench::Allocations() - before;
        allocations += made;
        if (h.cullingChanges == changes) {
            ++quietFrames;
            quietAllocations += made;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    // Frames in which no zombie changed display mode (a mode change rebuilds physics entries).
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    state.counters["mode_changes_per_frame"] = static_cast<double>(h.cullingChanges - changesBefore) / n;
    state.counters["zombies"] = h.registry->ActiveCount();
}

void BM_ZombieFrame200(benchmark::State& state) {
    ZombieFrames(state, false);
}
void BM_ZombieFrame200Chasing(benchmark::State& state) {
    ZombieFrames(state, true);
}

void BM_PhysicsStepOnly200(benchmark::State& state) {
    Horde& h = TheHorde();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get(h.scene);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = horde::bench::Allocations();
        physics.Step(static_cast<float>(kFrame));
        allocations += horde::bench::Allocations() - before;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_ZombieFrame200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZombieFrame200Chasing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepOnly200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// Damage events on 200 damageables with 3 listeners each (animator triggers, effects, vibration),
// one hit per damageable per frame: time, and heap allocations per frame.
#include "AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "game/health/AnimatorCachedParameter.h"
#include "game/health/Damageable.h"
#include "game/health/DamageableAnim.h"
#include "game/health/DamageableFx.h"
#include "game/health/DamageableVibrate.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <vector>

// The replacement operators below pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

using namespace VARN::Damageable;

// Creates one controller that all 200 animators share. It has the three triggers and a single Idle
// state, and no transition is added, so firing a trigger does not move an animator to another
// state.
engine::anim::AnimatorControllerPtr TriggerController() {
    engine::anim::AnimatorControllerDef def;
    def.name = "Zombie";
    for (const char* t : {"Hit", "Die", "Heal"}) {
        def.parameters.push_back({t, engine::anim::AnimatorParameterType::Trigger, 0.0f});
    }
    engine::anim::AnimatorLayerDef layer;
    layer.name = "Base";
    layer.states.push_back({"Idle", "", 1.0f, ""});
    def.layers.push_back(layer);
    engine::data::LoadErrors errors;
    return engine::anim::AnimatorController::Create(def, "bench", errors);
}
// Stands in for the real effect player and only counts calls, so the timing covers the delivery of
// the damage event and not the spawning of effects.
struct CountingFx : DamageableFxPlayer {
    int played = 0;
    void TryPlayInstance(const VARN::Toolkit::Pooling::ObjectTemplate*, engine::GameObject&,
                         engine::GameObject*) override {
        ++played;
    }
};
struct CountingVibrator : DamageableVibrationService {
    int vibrations = 0;
    void Vibrate(VibrationType) override { ++vibrations; }
};

void BM_DamageEvents200x3Listeners(benchmark::State& state) {
    constexpr int kCount = 200;
    engine::Scene scene;
    auto* services = scene.CreateObject("Services");
    auto* fxPlayer = services->AddComponent<CountingFx>();
    services->AddComponent<CountingVibrator>();
    // A null factory is enough because CountingFx ignores the template it receives, so no blood
    // object is built through it.
    VARN::Toolkit::Pooling::ObjectTemplate blood("Blood", nullptr);

    auto controller = TriggerController();
    std::vector<Damageable*> targets;
    for (int i = 0; i < kCount; ++i) {
        auto* go = scene.CreateObject("Zombie");
        auto* d = go->AddComponent<Damageable>(1000);
        auto* animator = go->AddComponent<engine::anim::Animator>(controller);
        go->AddComponent<DamageableAnim>(animator);
        go->AddComponent<DamageableFx>(fxPlayer)->hitFx = blood.handle();
        go->AddComponent<DamageableVibrate>()->hitVibrate = true;
        targets.push_back(d);
    }
    // Lets one scene frame pass before the first hit, which keeps any start-up work of the new
    // components out of the measurement.
    scene.Frame(1.0 / 60);

    DamagerData from{services->handle(), 0.0f, 0.0f};
    auto frame = [&] {
        for (Damageable* d : targets) {
            d->TakeDamages(1, from);
            // Each hit asks for 1 damage, so respawning below 10 leaves a margin and the targets
            // keep taking ordinary hits instead of dying.
            if (d->CurrentHp() < 10) {
                d->Respawn();
            }
        }
    };
    // An untimed round of hits, so that what is allocated on the first hit only is not counted.
    frame();

    long long allocations = 0;
    for (auto _ : state) {
        long long before = horde::bench::Allocations();
        frame();
        allocations += horde::bench::Allocations() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // The library multiplies this value by the iterations and divides by the elapsed time: 1000
    // iterations in 0.5 s give 200 * 1000 / 0.5 = 400000 hits per second.
    state.counters["hits_per_s"] = benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate);
    benchmark::DoNotOptimize(fxPlayer->played);
}
BENCHMARK(BM_DamageEvents200x3Listeners)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

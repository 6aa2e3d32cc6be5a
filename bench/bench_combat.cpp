// Combat feedback costs per frame: the off-screen zombie detection with its arrows, and the
// combo counter. Targets: detection of 200 zombies (100 behind) well under 0.1 ms, and no heap
// allocation per frame once the buffers have grown.
#include "AllocationCounter.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ComboController.h"
#include "game/zombies/UIZombieIndicator.h"
#include "game/zombies/ZombieIndicatorManager.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kZombieLayer = 9;

void BM_ZombieIndicatorsDetectAndPlace(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false); // the plain-arrow notice of each run
    engine::Scene scene;
    scene.CreateObject("Camera")->AddComponent<engine::render::Camera>();
    auto* ui = scene.AddSystem<engine::ui::UiSystem>(scene);
    ui->SetScreenSize({1080, 1920});
    engine::GameObject* hud = scene.CreateObject("HUD");
    hud->AddComponent<engine::ui::Canvas>();
    auto* display = scene.CreateObject("Arrows", hud)->AddComponent<horde::UIZombieIndicator>();
    auto* detector = scene.CreateObject("Player")->AddComponent<horde::ZombieIndicatorManager>();
    detector->zombieLayer = engine::LayerBit(kZombieLayer);
    engine::Subscription sub = detector->onZombiesDetected.Subscribe(
        [display](const auto& groups, float radius) { display->UpdateArrows(groups, radius); });
    const int zombies = static_cast<int>(state.range(0));
    for (int i = 0; i < zombies; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(zombies);
        const float d = 3.0f + static_cast<float>(i % 25);
        engine::GameObject* z = scene.CreateObject("Zombie");
        z->SetLayer(kZombieLayer);
        z->transform().SetPosition({std::sin(a) * d, 1.0f, std::cos(a) * d});
        z->AddComponent<engine::SphereCollider>();
    }
    for (int i = 0; i < 3; ++i) {
        scene.Frame(1.0 / 60.0); // buffers grow, arrows are made
    }
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        detector->Detect();
        benchmark::DoNotOptimize(detector->lastGroups().data());
    }
    state.counters["allocs_per_frame"] = horde::bench::PerIteration(before, state);
    state.counters["groups"] = static_cast<double>(detector->lastGroups().size());
}
BENCHMARK(BM_ZombieIndicatorsDetectAndPlace)->Arg(20)->Arg(200);

void BM_ComboIncrementsAndTimeouts(benchmark::State& state) {
    engine::Scene scene;
    auto* combo = scene.CreateObject("Player")->AddComponent<horde::ComboController>();
    combo->SetComboDefs({horde::ComboDef{horde::ComboType::GENERIC_COMBO, 0.05f}});
    scene.Frame(1.0 / 60.0);
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        combo->IncCombo(horde::ComboType::GENERIC_COMBO, horde::ComboInReason::KILL);
        scene.Frame(1.0 / 60.0);
    }
    // A combo that ends and starts again allocates its state once per chain.
    state.counters["allocs_per_frame"] = horde::bench::PerIteration(before, state);
}
BENCHMARK(BM_ComboIncrementsAndTimeouts);

} // namespace

BENCHMARK_MAIN();

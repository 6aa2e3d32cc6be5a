// Effects in a busy frame: N impact effects played per frame from the pool, each released by its
// delay, with the camera shaken around every render. Reports time and heap allocations per frame
// once the pools are warm (the target is none).
#include "AllocationCounter.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/fx/DelayedDestroy.h"
#include "game/toolkit/fx/FX.h"
#include "game/toolkit/fx/FXCamShake.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace VARN::Toolkit;

void PlayEffects(benchmark::State& state) {
    const int perFrame = static_cast<int>(state.range(0));
    engine::Log::SetStderrEnabled(false);
    engine::Scene scene;
    scene.CreateObject("Pools")->AddComponent<Pooling::PoolsManager>();
    FXTemplate tpl("Impact", [](engine::Scene& s, engine::GameObject* parent) {
        engine::GameObject* go = s.CreateObject("Impact", parent);
        engine::render::ParticleSystemDef def;
        def.bursts.push_back({0.0f, 12});
        def.maxParticles = 16;
        def.startLifetime = {0.2f, 0.3f};
        auto* ps = go->AddComponent<engine::render::ParticleSystem>(def);
        auto* fx = go->AddComponent<FX>();
        fx->particlesArray.push_back({"", engine::Handle<engine::render::ParticleSystem>::From(ps)});
        go->AddComponent<DelayedDestroy>()->delay = 0.3f;
        return go;
    });
    engine::GameObject* camGo = scene.CreateObject("Main Camera");
    auto* cam = camGo->AddComponent<engine::render::Camera>();
    camGo->AddComponent<FXCamShake>()->id = "MainCamera";
    FXCamShakeDef shake;
    shake.shakeDuration = 0.5f;
    engine::GameObject* spawner = scene.CreateObject("Spawner");

    auto frame = [&] {
        for (int i = 0; i < perFrame; ++i) {
            spawner->transform().SetPosition({static_cast<float>(i % 10), 1.0f, static_cast<float>(i / 10)});
            FX::TryPlayInstance(&tpl, spawner);
        }
        FXCamShake::Shake(scene, "MainCamera", &shake);
        scene.Frame(1.0 / 60.0);
        cam->onPreRender.Invoke();
        cam->onPostRender.Invoke();
    };
    for (int i = 0; i < 120; ++i) {
        frame(); // warm: every pool holds what the steady state needs
    }
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        frame();
    }
    state.counters["allocs_per_frame"] = horde::bench::PerIteration(before, state);
    state.counters["effects_per_frame"] = perFrame;
}
BENCHMARK(PlayEffects)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

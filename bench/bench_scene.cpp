// Frame cost of the scene core: updating many components, tearing a level down, resolving
// handles and ticking waiting sequences.
#include "engine/scene/Scene.h"
#include "engine/sequence/Task.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Does a little arithmetic in both callbacks, so a frame pays for the dispatch and for touching
// each component's memory.
struct Mover : engine::Component {
    float t = 0.0f;
    void Update() override { t += scene().clock().deltaTime(); }
    void FixedUpdate() override { t *= 0.999f; }
};

void BM_FrameWithComponents(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < state.range(0); ++i) {
        scene.CreateObject("o")->AddComponent<Mover>();
    }
    // One untimed frame first, so that work done only on the components' first frame stays out of
    // the measurement.
    scene.Frame(1.0 / 60.0);
    for (auto _ : state) {
        scene.Frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(200)->Arg(2000)->Arg(20000);

void BM_BuildAndDestroyLevel(benchmark::State& state) {
    engine::Scene scene;
    for (auto _ : state) {
        engine::GameObject* root = scene.CreateObject("level");
        for (int i = 0; i < state.range(0); ++i) {
            engine::GameObject* o = scene.CreateObject("o", root);
            o->AddComponent<Mover>();
            scene.CreateObject("child", o)->AddComponent<Mover>();
        }
        // No Frame runs in this loop, so the flush is called by hand and the teardown is timed in
        // the same pass that built the level.
        scene.Destroy(root);
        scene.FlushDestroyed();
    }
    // Two Movers are added per step of the inner loop, so Arg(1000) counts 2,000 items; the root
    // is not counted.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_BuildAndDestroyLevel)->Arg(1000)->Arg(10000);

void BM_HandleResolve(benchmark::State& state) {
    engine::Scene scene;
    std::vector<engine::Handle<engine::GameObject>> handles;
    for (int i = 0; i < 4096; ++i) {
        handles.push_back(scene.CreateObject("o")->handle());
    }
    size_t i = 0;
    for (auto _ : state) {
        // 4096 is a power of two, so the mask wraps the index without a division: 4095 is followed
        // by 0.
        benchmark::DoNotOptimize(handles[i++ & 4095].Get());
    }
}
BENCHMARK(BM_HandleResolve);

engine::Task Waiter() {
    for (;;) {
        // At 1/60 s a frame, one wait lasts about 60,000 frames, so nearly every tick meets a
        // sequence that is still waiting. The endless loop keeps the number of sequences constant.
        co_await engine::WaitSeconds(1000.0f);
    }
}

void BM_TickWaitingSequences(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < state.range(0); ++i) {
        scene.sequences().Start(Waiter());
    }
    for (auto _ : state) {
        scene.Frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickWaitingSequences)->Arg(1000);

} // namespace

BENCHMARK_MAIN();

// Animator update for a crowd: 200 animated objects stepped per frame, with parameters set
// and events firing. Reports allocations per frame in steady state (expected 0).
#include "AllocationCounter.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/scene/Scene.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

using namespace engine;
using namespace engine::anim;

// Two layers make each animator do more than play one clip. On Base, the Hit trigger interrupts
// from any state and the exit time of 1.0 returns to running once the 0.4 s clip has played; Upper
// plays Run at half weight. The two Step events give the event path regular work.
const char* kController = R"({
  "name": "Zombie",
  "parameters": [{"name": "WalkAnim", "type": "Float"}, {"name": "Hit", "type": "Trigger"},
                 {"name": "Mirror", "type": "Bool"}],
  "clips": [{"name": "Run", "length": 0.8, "loop": true,
             "events": [{"time": 0.1, "function": "Step", "intParameter": 0},
                        {"time": 0.6, "function": "Step", "intParameter": 1}]},
            {"name": "Hit", "length": 0.4}],
  "layers": [{"name": "Base", "states": [{"name": "IdleToRun", "clip": "Run", "speedParameter": "WalkAnim"},
                                          {"name": "Hit", "clip": "Hit"}],
              "transitions": [{"from": "Any", "to": "Hit", "conditions": [{"parameter": "Hit"}]},
                              {"from": "Hit", "to": "IdleToRun", "hasExitTime": true, "exitTime": 1.0}]},
             {"name": "Upper", "weight": 0.5, "states": [{"name": "Arms", "clip": "Run"}]}]
})";

struct Steps : Component, AnimationEventReceiver {
    int count = 0;
    Steps() {
        // Adding one makes the event with parameter 0 count too: the pair of Step events adds 1 +
        // 2 = 3. The handler captures `this`, so it is valid only while this component lives at
        // the same address.
        On("Step", [this](const AnimationEvent& e) { count += e.intParameter + 1; });
    }
};

void BM_Animator200(benchmark::State& state) {
    data::LoadErrors errors;
    auto json = data::ParseJson(kController, "zombie.json", errors);
    auto ctrl = AnimatorController::Load(*json, "zombie.json", errors);
    Scene scene;
    std::vector<Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = scene.CreateObject("Zombie");
        go->AddComponent<Steps>();
        auto* a = go->AddComponent<Animator>(ctrl);
        // Start offsets run from 0 to 0.995, so the crowd does not play in lockstep and events
        // spread over many frames.
        a->Play("IdleToRun", 0, static_cast<float>(i) / 200.0f);
        animators.push_back(a);
    }
    auto& system = AnimatorSystem::Of(scene);
    // Names are hashed once here, which keeps string work out of the measured frames.
    const int walk = StringToHash("WalkAnim"), hit = StringToHash("Hit");
    int frame = 0;
    auto stepFrame = [&] {
        for (size_t i = 0; i < animators.size(); ++i) {
            // The value moves between 0.8 and 0.899 and changes every frame for each animator, so
            // no frame repeats the previous input.
            animators[i]->SetFloat(walk, 0.8f + 0.001f * static_cast<float>((frame + i) % 100));
            // Each animator is triggered once in 90 frames, staggered by index. With 200 animators
            // that is two or three triggers per frame: frame 0 picks 0, 90 and 180.
            if ((frame + i) % 90 == 0) {
                animators[i]->SetTrigger(hit);
            }
        }
        system.Step(1.0f / 60.0f);
        ++frame;
    };
    // 120 frames exceed the 90-frame trigger cycle, so every animator has been sent Hit at least
    // once before counting starts.
    for (int i = 0; i < 120; ++i) {
        stepFrame(); // warm up: every buffer reaches its size
    }
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        stepFrame();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(horde::bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["animators"] = static_cast<double>(system.count());
}
BENCHMARK(BM_Animator200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

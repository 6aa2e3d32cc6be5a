// horde-arena --zombies Z --steps N [--raw]
// Times N fixed steps (after 600 warm-up steps) of the horde arena, each with 101 nearest-hit
// rays, and prints one line: horde-arena zombies=Z steps=N ms_per_step=X hits=H.
// --raw runs the same scene on bare Bullet and prints horde-arena-raw.
#include "app/launch/CommandLine.h"
#include "arena_scene.h"

#include <chrono>
#include <cstdio>
#include <optional>

namespace {

constexpr int kWarmup = 600;

struct Options {
    int zombies = 200;
    int steps = 600;
    bool raw = false;
};

// Every option of horde-arena.
void DeclareOptions(CLI::App& app, Options& o) {
    using namespace horde::launch;
    app.add_option("--zombies", o.zombies, "zombies in the arena (default 200)")
        ->type_name("Z")
        ->check(WholeBetween(0, 100000));
    app.add_option("--steps", o.steps, "timed steps after the warm-up (default 600)")
        ->type_name("N")
        ->check(WholeBetween(0, 100000));
    app.add_flag("--raw", o.raw, "the same scene on bare Bullet");
}

// Both worlds go through this one loop with the same ray sequence, so their times and hit counts
// can be compared.
template <class StepFn, class RayFn>
void Run(const Options& o, const char* name, StepFn&& step, RayFn&& ray) {
    long hits = 0;
    auto oneStep = [&](int s) {
        step();
        for (int r = 0; r < arena::kRaysPerStep; ++r) {
            glm::vec3 from;
            glm::vec3 to;
            arena::Ray(s, r, from, to);
            hits += ray(from, to) ? 1 : 0;
        }
    };
    for (int s = 0; s < kWarmup; ++s) {
        oneStep(s);
    }
    // Hits from the warm-up are dropped, so the printed count belongs to the timed steps only.
    hits = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int s = 0; s < o.steps; ++s) {
        // The step index continues from the warm-up, so the first timed step asks for the rays of
        // step 600.
        oneStep(kWarmup + s);
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    // Steps may be 0, which prints 0 instead of dividing by it; 300 ms over 600 steps prints
    // 0.5000.
    std::printf("%s zombies=%d steps=%d ms_per_step=%.4f hits=%ld\n", name, o.zombies, o.steps,
                o.steps > 0 ? ms / o.steps : 0.0, hits);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Times fixed steps of the horde arena, each with 101 nearest-hit rays.", "horde-arena"};
    horde::launch::Style(app);
    DeclareOptions(app, o);
    if (std::optional<int> exit = horde::launch::Parse(app, argc, argv)) {
        return *exit;
    }
    if (o.raw) {
        arena::RawWorld world(o.zombies);
        Run(
            o, "horde-arena-raw", [&] { world.Step(); },
            [&](const glm::vec3& a, const glm::vec3& b) { return world.Raycast(a, b); });
        return 0;
    }
    engine::Scene scene;
    arena::BuildEngineScene(scene, o.zombies);
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get(scene);
    scene.clock().SetFixedDeltaTime(arena::kStep);
    engine::RaycastHit hit;
    Run(
        o, "horde-arena", [&] { scene.Frame(arena::kStep); },
        [&](const glm::vec3& a, const glm::vec3& b) {
            return physics.Raycast(a, b - a, hit, glm::length(b - a), engine::kAllLayers,
                                   engine::QueryTriggers::Ignore);
        });
    return 0;
}

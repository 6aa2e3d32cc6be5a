// The player's frame in a horde: 0 or 200 enemies around the player, who turns a little every
// frame, runs the crosshair detectors and fires the built-in rifle's pooled bullets at whatever
// is under the crosshair (each bullet sweeping the enemies' hit zones every physics step).
// Reports time and allocations per frame in steady state.
#include "AllocationCounter.h"
#include "engine/input/InputCollector.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreBehaviour.h"
#include "game/core/TeamHandler.h"
#include "game/health/Damageable.h"
#include "game/player/DefaultWeapons.h"
#include "game/player/Player.h"
#include "game/player/PlayerArmsController.h"
#include "game/player/PlayerLook.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void BM_PlayerInHorde(benchmark::State& state) {
    horde::CoreDef def;
    def.teams = {horde::TeamDef{"blue"}, horde::TeamDef{"red"}};
    engine::Scene scene;
    engine::GameObject* root = scene.CreateObject("Game");
    root->AddComponent<horde::CoreDefProvider>(&def);
    engine::GameObject* services = scene.CreateObject("Services", root);
    auto* assets = services->AddComponent<horde::PlayerAssets>();
    engine::data::LoadErrors errors;
    assets->Load(HORDE_CONTENT_DIR, errors);
    services->AddComponent<VARN::Toolkit::Pooling::PoolsManager>();
    services->AddComponent<horde::DefaultWeapons>();
    engine::GameObject* floor = scene.CreateObject("Floor", root);
    floor->AddComponent<engine::BoxCollider>(
        engine::BoxColliderDef{.center = {0, -0.5f, 0}, .size = {200, 1, 200}});

    // Enemies on rings of 8 to 20 m, each a hit zone with plenty of health.
    const int enemies = static_cast<int>(state.range(0));
    for (int i = 0; i < enemies; ++i) {
        const float angle = static_cast<float>(i) * 0.31415f;
        const float radius = 8.0f + static_cast<float>(i % 7) * 2.0f;
        engine::GameObject* enemy = scene.CreateObject("Enemy", root);
        enemy->AddComponent<horde::TeamHandler>(1);
        enemy->SetLayer(horde::kZombieHitZoneLayer);
        enemy->transform().SetPosition({radius * std::sin(angle), 1.6f, radius * std::cos(angle)});
        enemy->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {0.6f, 1.6f, 0.4f}});
        enemy->AddComponent<VARN::Damageable::Damageable>(1000000);
    }
    horde::Player* player = horde::Player::Create(scene, root, "Player");
    player->Initialize({"Rifle"}, {});
    player->Setup();
    engine::input::InputCollector input;
    input.SetScreenSize(1080, 1920);
    int frame = 0;
    auto stepFrame = [&] {
        player->playerLook->ProcessLook({2.0f, 0.0f});
        engine::input::InputSystem::Of(scene).SetFrame(input.BuildFrame());
        scene.Frame(1.0 / 60.0);
        ++frame;
    };
    for (int i = 0; i < 600; ++i) {
        stepFrame(); // warm up: pools and buffers reach their size
    }
    const int shotsBefore = player->ShotsFired();
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        stepFrame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = horde::bench::PerIteration(before, state);
    state.counters["shots_per_frame"] = static_cast<double>(player->ShotsFired() - shotsBefore) / frames;
}
// 0 enemies: the player's own frame (turning, detectors, no target); 200: the horde with shots.
BENCHMARK(BM_PlayerInHorde)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

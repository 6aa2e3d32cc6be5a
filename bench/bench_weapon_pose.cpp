// The player's weapon pose update of one frame: the arms rig posed from the animator's states,
// then the weapon pass (offsets, sway, recoil) and the two-bone IK of both arms. The recoil is
// kicked every sixth frame and the player turns a little, so the pose never settles.
// Reports time and allocations per frame (target: none).
#include "AllocationCounter.h"
#include "engine/anim/RecoilAnimation.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreBehaviour.h"
#include "game/player/DefaultWeapons.h"
#include "game/player/Player.h"
#include "game/player/PlayerArmsController.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WeaponPoseUpdate(benchmark::State& state) {
    horde::CoreDef def;
    def.teams = {horde::TeamDef{"blue"}, horde::TeamDef{"red"}};
    engine::Scene scene;
    engine::GameObject* root = scene.CreateObject("Game");
    root->AddComponent<horde::CoreDefProvider>(&def);
    engine::GameObject* services = scene.CreateObject("Services", root);
    engine::data::LoadErrors errors;
    services->AddComponent<horde::PlayerAssets>()->Load(HORDE_CONTENT_DIR, errors);
    services->AddComponent<VARN::Toolkit::Pooling::PoolsManager>();
    services->AddComponent<horde::DefaultWeapons>();
    horde::Player* player = horde::Player::Create(scene, root, "Player");
    player->Initialize({"Rifle"}, {});
    player->Setup();
    if (player->equippedWeapon() == nullptr) {
        state.SkipWithError("no rifle in hand");
        return;
    }
    for (int i = 0; i < 120; ++i) {
        scene.Frame(1.0 / 60.0);
    }
    int frame = 0;
    auto poseFrame = [&] {
        if (frame % 6 == 0) {
            player->recoilAnimation->Play();
        }
        player->transform().SetLocalEulerDegrees({0.0f, static_cast<float>(frame % 360), 0.0f});
        player->recoilAnimation->Step(1.0f / 60.0f);
        player->LateUpdate();
        ++frame;
    };
    for (int i = 0; i < 60; ++i) {
        poseFrame();
    }
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        poseFrame();
        benchmark::DoNotOptimize(player->GetWeaponBone()->transform().position());
    }
    state.counters["allocs_per_frame"] = horde::bench::PerIteration(before, state);
}
BENCHMARK(BM_WeaponPoseUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

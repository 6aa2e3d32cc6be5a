// Items at run time, on the shipped content: loot draws of the default wave table, the frame of
// a player carrying a full equipment (weapon, activable, three perks), and frames while timed
// effects wait out their durations. Reports time and allocations in steady state.
#include "AllocationCounter.h"
#include "engine/input/InputCollector.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemEffectSO.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/items/LootSpawner.h"
#include "game/player/Player.h"
#include "game/player/PlayerItemTarget.h"
#include "game/player/PlayerServices.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A warmed-up level 0 of the shipped content with its player.
struct ShippedLevel {
    ShippedLevel() {
        engine::data::LoadErrors errors;
        content = horde::LoadGameContent(HORDE_CONTENT_DIR, errors);
        game = horde::BuildGameScene(scene, *content, 11);
        horde::AddPlayerServices(scene, game.root, *game.core, HORDE_CONTENT_DIR, errors);
        game.core->Warmup(0);
        player = game.core->CurrentPlayer();
        equipment = player->GetComponent<horde::EquipmentManager>();
        input.SetScreenSize(1080, 1920);
    }
    ~ShippedLevel() { scene.Clear(); }

    void Take(const char* id, const char* rarity, int level) {
        auto* spawner = scene.CreateObject("Spawner", game.root)->AddComponent<horde::LootSpawner>();
        horde::LootObject* pickup =
            spawner->SpawnPickup(player->transform().position(), content->items->FindItem(id),
                                 content->items->FindRarity(rarity), level);
        equipment->AddToEquipment(pickup->Loot());
    }
    void Frame() {
        engine::input::InputSystem::Of(scene).SetFrame(input.BuildFrame());
        scene.Frame(1.0 / 60.0);
    }

    engine::LogCapture quiet; // the shipped weapons' missing animators and sounds
    std::unique_ptr<horde::GameContent> content;
    engine::Scene scene;
    horde::GameScene game;
    engine::input::InputCollector input;
    horde::Player* player = nullptr;
    horde::EquipmentManager* equipment = nullptr;
};

// One offer's draw: pool, item, rarity and level; with Arg 1 also the loot key the spawners
// compare to keep a wave's offers distinct.
void BM_LootDraw(benchmark::State& state) {
    ShippedLevel level;
    auto* spawner = level.scene.CreateObject("Spawner", level.game.root)->AddComponent<horde::LootSpawner>();
    spawner->table.record = level.content->items->FindTable("loot_waves_default");
    spawner->currentWaveIndex = 1;
    const bool withKey = state.range(0) != 0;
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        const horde::LootPoolSO* pool = spawner->RollPool();
        const horde::ItemData* item = spawner->RollItem(pool);
        const horde::RarityDefinition* rarity = spawner->ComputeRarity();
        const int lvl = spawner->ComputeLevel(item ? item->Kind() : horde::ItemCategory::Perk);
        benchmark::DoNotOptimize(item);
        benchmark::DoNotOptimize(rarity);
        benchmark::DoNotOptimize(lvl);
        if (withKey) {
            benchmark::DoNotOptimize(horde::LootSpawner::MakeLootKey(item, rarity, lvl));
        }
    }
    state.counters["allocs_per_draw"] = horde::bench::PerIteration(before, state);
}
BENCHMARK(BM_LootDraw)->Arg(0)->Arg(1);

// The whole game frame of the warmed-up level with the player carrying a rifle, a medkit and
// three perks (the equipment itself does no per-frame work; the player reads it every frame).
void BM_EquippedPlayerFrame(benchmark::State& state) {
    ShippedLevel level;
    level.Take("rifle", "rarity_rare", 1);
    level.Take("medkit", "rarity_common", 0);
    for (const char* perk : {"perk_vitality", "perk_hollow_points", "perk_quick_trigger"}) {
        level.Take(perk, "rarity_common", 0);
    }
    for (int i = 0; i < 300; ++i) {
        level.Frame();
    }
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        level.Frame();
    }
    state.counters["allocs_per_frame"] = horde::bench::PerIteration(before, state);
}
BENCHMARK(BM_EquippedPlayerFrame)->Unit(benchmark::kMicrosecond);

// Frames while N activables' timed boosts (speed, damage, fire rate: three sequences each) wait
// out a long duration on the player.
void BM_TimedEffectsFrame(benchmark::State& state) {
    ShippedLevel level;
    horde::RarityDefinition common;
    common.id = "rarity_common";
    common.rarityName = "Common";
    horde::SpeedUpEffectSO speed;
    horde::DamagesUpEffectSO damage;
    horde::FireRateUpEffectSO rate;
    auto boost = std::make_unique<horde::ActivableData>();
    boost->id = "boost";
    boost->statsPerRarity[0].rarity.record = &common;
    boost->statsPerRarity[0].cooldown = 0.0f;
    for (const horde::ItemEffectSO* e :
         {static_cast<const horde::ItemEffectSO*>(&speed), static_cast<const horde::ItemEffectSO*>(&damage),
          static_cast<const horde::ItemEffectSO*>(&rate)}) {
        horde::EffectPerRarity row;
        row.effect.record = e;
        row.rarity.record = &common;
        row.effectValue = 1.2f;
        row.effectDuration = 1.0e6f;
        boost->effects.push_back(row);
    }
    auto* target = level.player->GetComponent<horde::PlayerItemTarget>();
    const int uses = static_cast<int>(state.range(0));
    for (int i = 0; i < uses; ++i) {
        auto* rt = level.scene.CreateObject("Boost", level.game.root)->AddComponent<horde::ItemRuntime>();
        rt->itemDef = horde::ItemDef(boost.get(), &common, 0);
        rt->Use(target);
    }
    for (int i = 0; i < 120; ++i) {
        level.Frame();
    }
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        level.Frame();
    }
    state.counters["allocs_per_frame"] = horde::bench::PerIteration(before, state);
    state.counters["sequences"] = 3.0 * uses;
}
BENCHMARK(BM_TimedEffectsFrame)->Arg(0)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

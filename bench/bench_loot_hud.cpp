// Cost of the combat HUD between and during waves: the HUD widgets' per-frame work (equipment
// cooldowns, weapon panel, combo) and one interface frame with the loot screen open.
#include "AllocationCounter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/core/TimeManager.h"
#include "game/player/PlayerServices.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIAppLink.h"
#include "game/ui/hud/UICoreGame.h"
#include "game/ui/meta/UIRootController.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Drives the game until the first loot screen is open, then times two things on that state: the
// updates of two HUD widgets, and the building of the interface's draw list. BenchApp stands
// between the interface and the game and forwards most calls to the scene parts, so its parts
// pointer has to be set before the interface is created. LootWorld does all of this in its
// constructor and leaves the outcome in ok, which both benchmarks check before they reach into the
// interface. Neither timed loop advances the scene, so the game stands still while they run.
class BenchApp : public horde::UIAppLink {
public:
    horde::GameScene* parts = nullptr;
    horde::CoreController* Core() const override { return parts->core; }
    horde::TimeManager* Time() const override { return parts->timeManager; }
    long long PlayerLevel() const override { return 0; }
    int64_t BestScore(long long) const override { return 0; }
    void GoCurrentLevel() override { parts->core->Warmup(0); }
    void Go() override { parts->core->Go(); }
    void Quit() override {}
};

// The shipped game and interface, run until the first wave's loot screen is open.
struct LootWorld {
    engine::Scene scene;
    std::unique_ptr<horde::GameContent> content;
    horde::GameScene parts;
    BenchApp app;
    std::unique_ptr<horde::GameUI> ui;
    engine::ui::UiSystem* system = nullptr;
    // Stays false on each early return of the constructor, and also when the first wave runs out
    // of time.
    bool ok = false;

    LootWorld() {
        engine::data::LoadErrors errors;
        content = horde::LoadGameContent(HORDE_CONTENT_DIR, errors);
        if (!content || !errors.empty()) {
            return;
        }
        system = scene.AddSystem<engine::ui::UiSystem>(scene);
        system->SetScreenSize({1080, 1920});
        parts = horde::BuildGameScene(scene, *content, 3);
        horde::AddPlayerServices(scene, parts.root, *parts.core, HORDE_CONTENT_DIR, errors);
        app.parts = &parts;
        ui = horde::GameUI::Create(scene, HORDE_CONTENT_DIR, &app);
        if (!ui) {
            return;
        }
        parts.core->Warmup(0);
        parts.core->Go();
        // The limit is 7200 frames of 1/60 s, or 120 s of game time; the loop stops earlier, on
        // the frame that opens the loot screen.
        for (int i = 0; i < 60 * 120 && !ui->WaveLootOpen(); ++i) {
            scene.Frame(1.0 / 60.0);
        }
        ok = ui->WaveLootOpen();
    }
    // This body runs before the members are destroyed, so the interface goes first and the scene
    // is cleared while content, parts and app still exist.
    ~LootWorld() {
        ui.reset();
        scene.Clear();
    }
};

void BM_HudWidgetsFrame(benchmark::State& state) {
    LootWorld w;
    if (!w.ok) {
        // SkipWithError only marks the run as failed and does not leave the function, hence the
        // return before hud is read.
        state.SkipWithError("the loot screen did not open");
        return;
    }
    horde::UICoreGame& hud = *w.ui->root()->coreGame.get();
    horde::UIEquipmentDisplay& equipment = *hud.equipmentDisplay.get();
    horde::UIWeaponInfos& weapon = *hud.weaponInfos.get();
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        equipment.Update();
        weapon.Update();
    }
    state.counters["allocs_per_frame"] = horde::bench::PerIteration(before, state);
}
BENCHMARK(BM_HudWidgetsFrame);

void BM_InterfaceFrameWithLootScreen(benchmark::State& state) {
    LootWorld w;
    if (!w.ok) {
        state.SkipWithError("the loot screen did not open");
        return;
    }
    engine::ui::DrawList list;
    w.system->BuildDrawList(list); // warm: the list keeps its capacity
    // Read after the setup and the warm-up call, so that neither counts towards the frames.
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        w.system->BuildDrawList(list); // lays out first
        benchmark::DoNotOptimize(list);
    }
    state.counters["allocs_per_frame"] = horde::bench::PerIteration(before, state);
}
BENCHMARK(BM_InterfaceFrameWithLootScreen);

} // namespace

BENCHMARK_MAIN();

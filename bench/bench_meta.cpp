// The menus' frame: the application controller checks free upgrade offers every frame and the
// idle controller watches its key, with the core idling behind the menus. Reports allocations
// per frame in steady state (expected 0).
#include "AllocationCounter.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/WallClock.h"
#include "game/core/AppController.h"
#include "game/core/AppControllerScene.h"
#include "game/core/ContentLoader.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/save/PersitantDataUtils.h"
#include "game/save/SavedDataController.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

// Times a scene frame with the menus in front of an idle game, on a small content set put together
// in memory instead of loaded. Menus sets the storage folder first, then fills and resolves the
// content, builds the game scene from it and lays the application scene on top; each step uses the
// result of the one before. The benchmark lets a few frames pass before it starts to count
// allocations.
horde::UpgradableSimpleFloat Upgrade(const char* id, int cost) {
    horde::UpgradableSimpleFloat u;
    u.typeId = id;
    u.costs = {cost};
    u.postCostInc = cost;
    u.levels = {horde::UpgradableFloat{{}, 1.0f}};
    u.postDelta = 1.0f;
    return u;
}

struct Menus {
    Menus() {
        engine::Log::SetStderrEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "horde-bench-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so on success pattern itself holds the name of the
        // new folder.
        folder = mkdtemp(pattern.data()) != nullptr ? pattern : std::string(".");
        // The save code and the engine each take their own path, and both are set before any scene
        // is built.
        horde::PersitantDataUtils::SetPersistentDataPath(folder);
        engine::SetPersistentDataPath(folder);

        auto s = std::make_unique<horde::SectionDef>();
        s->name = "arena";
        s->teamsSize = {1};
        s->spawnPositions.push_back({0, {0.0f, 0.0f, 0.0f}, {}, {}});
        content.sections["arena"] = std::move(s);
        auto goal = std::make_unique<horde::GoalTimer>();
        goal->duration = 1.0f;
        content.goals["t"] = std::move(goal);
        content.core.teams = {{"blue"}};
        content.core.progression.sections = {"arena"};
        horde::LevelDef level;
        level.levelCount = 1;
        level.waves.resize(1);
        level.waves[0].forcedGoal = "t";
        content.core.progression.levels = {level};
        engine::data::LoadErrors errors;
        // Runs once the section, goal and level are all in place, since the level refers to its
        // goal by the key "t" and the progression to its section by the key "arena".
        horde::ResolveContent(content, "bench", errors);

        // Against the 250 coins given below, the costs of 100 and 200 are within reach and those
        // of 300 and 400 are not.
        meta.upgrades.upgradableList = {Upgrade("idle_income", 100), Upgrade("score_multiplier", 200),
                                        Upgrade("range_target_hp", 300), Upgrade("range_trophy", 400)};
        meta.meta.playerSkins = {horde::PlayerSkinDef("Soldier", "Soldier", {"S"})};
        game = horde::BuildGameScene(scene, content.core, 7);
        horde::AppServices services;
        services.wallClock = &clock;
        services.seed = 7;
        app = horde::BuildAppScene(scene, game, meta, services);
        // Some coins, not enough for everything: the free-offer check walks every upgrade.
        app.save->SavedData().inventory.SetCount(horde::SavedDataTUType::CURRENCY, 250);
        app.upgrades->ResetDelayRefreshUpgrade();
    }
    ~Menus() {
        // The scene is emptied before the folder is removed, and while the content and the clock
        // it was built with are still alive.
        scene.Clear();
        // With an error code remove_all reports file errors without throwing, which matters
        // because an exception leaving a destructor ends the program.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::string folder;
    engine::ManualWallClock clock{1'700'000'000};
    horde::GameContent content;
    horde::AppContent meta;
    engine::Scene scene;
    horde::GameScene game;
    horde::AppScene app;
};

void BM_MenusFrame(benchmark::State& state) {
    Menus m;
    for (int i = 0; i < 10; ++i) {
        m.scene.Frame(1.0 / 60.0);
    }
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        m.scene.Frame(1.0 / 60.0);
    }
    state.counters["allocs_per_frame"] = horde::bench::PerIteration(before, state);
}
BENCHMARK(BM_MenusFrame);

} // namespace

BENCHMARK_MAIN();

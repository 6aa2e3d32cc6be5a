// Cost of the game flow alone: one frame of a running wave, and one warm-up of a level.
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"

#include <benchmark/benchmark.h>

namespace {

// A small level made in code, without content files. The content is declared before the scene and
// so is destroyed after it, which keeps it valid for scene objects that refer to it.
struct Game {
    Game() {
        engine::Log::SetStderrEnabled(false);
        auto s = std::make_unique<horde::SectionDef>();
        s->name = "arena";
        s->teamsSize = {4, 3};
        for (int team = 0; team < 2; ++team) {
            for (int i = 0; i < 4; ++i) {
                // Four places per team, in a row along x with the team number as z, enough for the
                // team sizes 4 and 3 above.
                s->spawnPositions.push_back({team, {float(i), 0.0f, float(team)}, {}, {}});
            }
        }
        content.sections["arena"] = std::move(s);
        auto goal = std::make_unique<horde::GoalTimer>();
        // Far longer than a benchmark lasts, so the wave does not end while its frames are timed.
        goal->duration = 1e9f;
        content.goals["forever"] = std::move(goal);
        content.core.teams = {{"blue"}, {"red"}};
        content.core.progression.sections = {"arena"};
        horde::LevelDef level;
        level.levelCount = 1;
        level.sectionCount = 1;
        level.waves.resize(3);
        for (auto& w : level.waves) {
            w.forcedGoal = "forever";
        }
        content.core.progression.levels = {level};
        engine::data::LoadErrors errors;
        // Has to come before the scene is built, once the sections, goals and levels that refer to
        // each other by name are filled in.
        horde::ResolveContent(content, "bench", errors);
        game = horde::BuildGameScene(scene, content.core, 7);
    }
    horde::GameContent content;
    engine::Scene scene;
    horde::GameScene game;
};

void BM_FrameDuringAWave(benchmark::State& state) {
    Game g;
    g.game.core->Warmup(0);
    g.game.core->Go();
    // Ten untimed frames get past the start of the wave.
    for (int i = 0; i < 10; ++i) {
        g.scene.Frame(1.0 / 60.0);
    }
    for (auto _ : state) {
        g.scene.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameDuringAWave);

void BM_WarmupOfAnEightCharacterLevel(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        g.game.core->Warmup(0);
        g.scene.Frame(1.0 / 60.0); // frees the previous game's objects
    }
}
BENCHMARK(BM_WarmupOfAnEightCharacterLevel);

} // namespace

BENCHMARK_MAIN();

// Cost of building levels from the shipped section templates: drawing a five-section list, and
// building all five sections with their optional scenery decided (what a chained level needs),
// per level, with the allocations each costs.
#include "AllocationCounter.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/level/LevelBuilderSingleSections.h"
#include "game/level/LevelGenerator.h"
#include "game/level/OptionalElement.h"
#include "game/level/Section.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// Level 5 of the content draws five sections over two tiers with an alternate pool.
constexpr long long kFiveSectionLevel = 5;

struct Content {
    Content() {
        engine::Log::SetStderrEnabled(false);
        engine::data::LoadErrors errors;
        content = horde::LoadGameContent(HORDE_CONTENT_DIR, errors);
        if (!errors.empty()) {
            std::abort();
        }
    }
    std::unique_ptr<horde::GameContent> content;
};

void Report(benchmark::State& state, long long allocations) {
    state.counters["allocs/level"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_DrawFiveSectionList(benchmark::State& state) {
    Content c;
    const horde::CoreDef& def = c.content->core;
    uint64_t seed = 1;
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        VARN::Toolkit::Random rng(seed++);
        auto list = horde::LevelGenerator::GenerateLevel(def, kFiveSectionLevel, 0, rng, nullptr, nullptr);
        benchmark::DoNotOptimize(list.data());
    }
    Report(state, horde::bench::Allocations() - before);
}
BENCHMARK(BM_DrawFiveSectionList);

void BM_BuildFiveSectionLevelWithOptionals(benchmark::State& state) {
    Content c;
    engine::Scene scene;
    horde::GameScene game = horde::BuildGameScene(scene, *c.content, 7);
    const horde::CoreDef& def = c.content->core;
    uint64_t seed = 1;
    long long allocations = 0;
    size_t sections = 0;
    for (auto _ : state) {
        const long long before = horde::bench::Allocations();
        VARN::Toolkit::Random rng(seed++);
        auto list = horde::LevelGenerator::GenerateLevel(def, kFiveSectionLevel, 0, rng, nullptr, nullptr);
        for (const horde::SectionDef* s : list) {
            horde::Section* built = horde::Section::Build(scene, game.dynamicCont, *s);
            built->Setup();
            horde::OptionalElement::CheckChildrenAppearance(built->gameObject(), rng);
        }
        sections += list.size();
        allocations += horde::bench::Allocations() - before;
        state.PauseTiming();
        for (engine::GameObject* child : game.dynamicCont->children()) {
            scene.Destroy(child);
        }
        scene.FlushDestroyed();
        state.ResumeTiming();
    }
    Report(state, allocations);
    state.counters["sections/level"] =
        benchmark::Counter(static_cast<double>(sections) / static_cast<double>(state.iterations()));
    scene.Clear();
}
BENCHMARK(BM_BuildFiveSectionLevelWithOptionals)->Unit(benchmark::kMillisecond);

// What the core does at each warm-up of that level: draw, build the first section, place the
// player and characters.
void BM_WarmupOfTheFiveSectionLevel(benchmark::State& state) {
    Content c;
    engine::Scene scene;
    horde::GameScene game = horde::BuildGameScene(scene, *c.content, 7);
    const long long before = horde::bench::Allocations();
    for (auto _ : state) {
        game.core->Warmup(kFiveSectionLevel);
        scene.FlushDestroyed();
    }
    Report(state, horde::bench::Allocations() - before);
    scene.Clear();
}
BENCHMARK(BM_WarmupOfTheFiveSectionLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

#pragma once
// A game scene built from records made in code: sections, goals and levels as each test needs.
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/core/TimeManager.h"
#include "game/level/Chest.h"
#include "game/testing/RunFrames.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace horde::test {

// One game world; tests that compare several games make several.
class CoreWorld {
public:
    // A section with `perTeam[t]` spawn positions for team t.
    SectionDef& AddSection(const std::string& name, GameMode mode, std::vector<int> teamsSize,
                           const std::vector<int>& perTeam, int difficulty = 0) {
        auto s = std::make_unique<SectionDef>();
        s->name = name;
        s->gameMode = mode;
        s->teamsSize = std::move(teamsSize);
        s->difficulty = difficulty;
        int team = 0;
        for (int count : perTeam) {
            for (int i = 0; i < count; ++i) {
                SpawnPosDef p;
                p.teamIdx = team;
                p.position = {static_cast<float>(team * 10 + i), 0.0f, 0.0f};
                s->spawnPositions.push_back(p);
            }
            ++team;
        }
        SectionDef& ref = *s;
        content.sections[name] = std::move(s);
        content.core.progression.sections.push_back(name);
        return ref;
    }

    GoalTimer& AddTimer(const std::string& name, float duration) {
        auto g = std::make_unique<GoalTimer>();
        g->name = name;
        g->duration = duration;
        GoalTimer& ref = *g;
        content.goals[name] = std::move(g);
        return ref;
    }

    // A level whose waves force the named goals, in order.
    LevelDef& AddLevel(std::initializer_list<const char*> waveGoals, int levelCount = 1) {
        LevelDef level;
        level.levelCount = levelCount;
        level.sectionCount = 1; // single-section levels: the first section is the one played
        for (const char* g : waveGoals) {
            WaveDef w;
            w.forcedGoal = g;
            w.zombieCount = 12;
            level.waves.push_back(w);
        }
        content.core.progression.levels.push_back(level);
        return content.core.progression.levels.back();
    }

    // Resolves names and builds the scene; default content when the test added none.
    void Build(uint64_t seed = 7) {
        if (content.sections.empty()) {
            AddSection("arena", GameMode::KILLALL, {1}, {2});
        }
        if (content.goals.empty()) {
            AddTimer("t1", 1.0f);
        }
        if (content.core.progression.levels.empty()) {
            AddLevel({"t1", "t1", "t1"});
        }
        content.core.teams = {TeamDef{"blue"}, TeamDef{"red"}};
        content.core.bulletTimeEndWave.duration = 0.1f;
        engine::data::LoadErrors errors;
        ResolveContent(content, "test", errors);
        for (const auto& e : errors) {
            ADD_FAILURE() << e.ToString();
        }
        game = BuildGameScene(scene, content.core, seed, zombies);
        core = game.core;
    }

    // Steps frames of `dt` real seconds for `seconds` real seconds.
    void Step(double seconds, double dt = 1.0 / 60.0) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            scene.Frame(dt);
        }
    }
    // Steps frames until `pred` holds or `maxSeconds` of real time passed; answers pred().
    template <class F> bool RunUntil(F pred, double maxSeconds = 60.0, double dt = 1.0 / 60.0) {
        return test::RunFramesUntil(scene, pred, maxSeconds, dt);
    }
    // Completes wave after wave, taking the chests and calling NextWave, until won.
    void PlayToTheEnd() {
        engine::Subscription s =
            core->onWaveCompleted.Subscribe([this](const std::vector<Chest*>&) { next = true; });
        ASSERT_TRUE(RunUntil([this] {
            if (next) {
                next = false;
                game.timeManager->ResetTimeScale();
                core->NextWave();
            }
            return State() == &core->GS_WON;
        }));
    }

    const GameStateType* State() const { return core->CurrentState(); }
    std::string StateName() const { return State() ? State()->name() : "none"; }

    engine::LogCapture log; // first: outlives the scene's teardown messages
    GameContent content;
    // Zombie kinds the sections' registries can spawn (with the object pools); none by default.
    const ZombieLibrary* zombies = nullptr;
    engine::Scene scene;
    GameScene game;
    CoreController* core = nullptr;
    bool next = false;

    // Records the order of the game's notifications in `events`.
    void Record() {
        subs += core->onWarmup.Subscribe([this] { events.push_back("warmup"); });
        subs += core->onPlayerCreated.Subscribe([this] { events.push_back("player"); });
        subs += core->onGameStarted.Subscribe([this] { events.push_back("started"); });
        subs += core->onWaveStarted.Subscribe(
            [this] { events.push_back("wave" + std::to_string(core->waveIdx)); });
        subs += core->onWaveCompleted.Subscribe([this](const std::vector<Chest*>& chests) {
            events.push_back("completed" + std::to_string(core->waveIdx) + ":" +
                             std::to_string(chests.size()));
        });
        subs += core->onGameWon.Subscribe([this] { events.push_back("won"); });
        subs += core->onGameOver.Subscribe([this] { events.push_back("over"); });
        subs += core->onRevive.Subscribe([this] { events.push_back("revive"); });
    }
    void Start(long long level = 0) {
        core->Warmup(level);
        core->Go();
    }
    std::vector<std::string> events;
    engine::SubscriptionBag subs;
};

class CoreFixture : public ::testing::Test, public CoreWorld {};

} // namespace horde::test

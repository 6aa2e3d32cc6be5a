// How fast the simulator plays: game seconds simulated per wall-clock second while the
// simulator's bot plays the default content for three minutes of game time (levels one after
// another from level 1, where the simulator starts: warm-up, waves, loot, victory or death,
// next level), headless, at 60 frames per second. The target is at least 1,000 (measure the
// release build).
#include "engine/input/InputCollector.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/core/TimeManager.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/level/Chest.h"
#include "game/player/Player.h"
#include "game/player/PlayerServices.h"
#include "game/save/PersitantDataUtils.h"
#include "game/session/Bot.h"
#include "game/toolkit/random/SharedRandom.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr double kGameSeconds = 180.0;
constexpr double kDt = 1.0 / 60.0;

// One iteration is a complete run: a new scene, then levels until 180 game seconds are played.
// Content is loaded once, before the loop, so it is not part of the speed.
void BM_SimSpeed(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "horde-bench-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data()) != nullptr ? pattern : std::string(".");
    engine::SetPersistentDataPath(folder);
    horde::PersitantDataUtils::SetPersistentDataPath(folder);
    engine::data::LoadErrors errors;
    auto content = horde::LoadGameContent(HORDE_CONTENT_DIR, errors);
    if (!errors.empty()) {
        state.SkipWithError("the content does not load");
        return;
    }
    double simulated = 0.0, wall = 0.0;
    long long frames = 0, levels = 0, wins = 0;
    for (auto _ : state) {
        // The same seed in each iteration makes the random draws start from the same point, so
        // that runs can be compared.
        VARN::Toolkit::SharedRandom::Seed(1);
        engine::Scene scene;
        horde::GameScene game = horde::BuildGameScene(scene, *content, 1);
        horde::CoreController& core = *game.core;
        if (!horde::AddPlayerServices(scene, game.root, core, HORDE_CONTENT_DIR, errors)) {
            state.SkipWithError("the player's assets do not load");
            return;
        }
        engine::input::InputCollector input;
        input.SetScreenSize(1080, 1920);
        // The event handlers below only set these flags; the frame loop reads them once Frame has
        // returned.
        bool ended = false, nextWave = false;
        engine::SubscriptionBag subs;
        subs += core.onGameWon.Subscribe([&] {
            ended = true;
            ++wins;
        });
        subs += core.onGameOver.Subscribe([&] { ended = true; });
        // Takes the first item that a chest yields and the player can equip, then stops looking.
        // Null chests and chests without an offer are passed over, and the next wave is requested
        // even if nothing was taken.
        subs += core.onWaveCompleted.Subscribe([&](const std::vector<horde::Chest*>& chests) {
            for (horde::Chest* c : chests) {
                horde::LootObject* offer = c ? c->loot() : nullptr;
                horde::ItemRuntime* item = offer ? offer->Loot() : nullptr;
                auto* eq = core.CurrentPlayer()
                               ? core.CurrentPlayer()->GetComponent<horde::EquipmentManager>()
                               : nullptr;
                if (item != nullptr && eq != nullptr) {
                    eq->AddToEquipment(item);
                    break;
                }
            }
            // NextWave is left to the frame loop, so the wave does not change while this event is
            // still being delivered.
            nextWave = true;
        });
        const auto t0 = std::chrono::steady_clock::now();
        double played = 0.0;
        // Levels share one budget of game time: if the first two take 70 s and 80 s, the third
        // gets the remaining 30 s.
        for (long long level = 1; played < kGameSeconds; ++level) {
            core.Warmup(level);
            if (core.CurrentPlayer() == nullptr) {
                break;
            }
            // As the simulator does: a floor when the section has none under the player.
            const glm::vec3 p = core.CurrentPlayer()->transform().position();
            engine::RaycastHit hit;
            // The ray starts half a unit above the player, so a floor exactly at the player's
            // height is still found.
            if (!engine::PhysicsWorld::Get(scene).Raycast(p + glm::vec3(0, 0.5f, 0), {0, -1, 0}, hit,
                                                          50.0f)) {
                auto* floor = scene.CreateObject("Floor", game.dynamicCont);
                // The box is 1 high, so a centre 0.5 below the player puts its top at the player's
                // height: for p.y = 2 the centre is 1.5 and the top 2.
                floor->transform().SetPosition({p.x, p.y - 0.5f, p.z});
                floor->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {400, 1, 400}});
            }
            core.Go();
            ++levels;
            horde::Bot bot;
            // Still true from the previous level's end, which would stop this one before its first
            // frame.
            ended = false;
            // The scene clock runs on across levels, so a level's time is a difference from here.
            // The frame budget of 60 * 600 = 36,000 is ten minutes at kDt.
            const double start = scene.clock().time();
            // Frozen time cannot hold the run: a level also ends on its frame budget.
            for (long f = 0; !ended && played + (scene.clock().time() - start) < kGameSeconds && f < 60 * 600;
                 ++f) {
                // The order matters: the bot writes its input, the input becomes this frame's
                // snapshot, and only then does the scene run with it.
                bot.Think(scene, core.CurrentPlayer(), input);
                engine::input::InputSystem::Of(scene).SetFrame(input.BuildFrame());
                scene.Frame(kDt);
                ++frames;
                if (nextWave) {
                    nextWave = false;
                    game.timeManager->ResetTimeScale();
                    core.NextWave();
                }
            }
            played += scene.clock().time() - start;
            // Input the bot still holds must not carry over into the next level.
            input.ReleaseAll();
            game.timeManager->ResetTimeScale();
        }
        // Wall time covers warm-up and floor checks as well as frames, but not the building of the
        // scene.
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += played;
        // The handlers refer to locals of this iteration, so they are detached before the scene is
        // torn down.
        subs.Clear();
        scene.Clear();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    // The counters below are averages per run; the speed is a ratio of totals, so 180 game seconds
    // in 0.15 s of wall time gives 1,200.
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["game_seconds_per_wall_second"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["game_seconds"] = simulated / runs;
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.counters["levels"] = static_cast<double>(levels) / runs;
    state.counters["wins"] = static_cast<double>(wins) / runs;
}
// A single iteration already plays three minutes of game time; the repetitions show how much the
// result varies.
BENCHMARK(BM_SimSpeed)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();

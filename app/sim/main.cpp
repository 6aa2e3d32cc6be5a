// horde-sim: the game without a window.
//
//   horde-sim [--content DIR] [--level N] [--seed S] [--max-seconds T] [--fps F] [--bot [idle]] [--ui]
//             [--input-script FILE] [--data DIR] [--replay FILE] [--no-rewarded]
//   horde-sim --balance ...  (Balance.h)      horde-sim --soak GAMES ...  (Soak.h)
//
// The options of every mode are declared in SimOptions.cpp; `--help` lists them.
//
// With --ui --input-script the whole application runs from its launch (menus, saved progress
// in the data folder) and the script plays it (see Session.h and game/app/InputScript.h).
//
// `--bot idle` is the player who does nothing (the same as no --bot). `--no-rewarded` makes
// rewarded videos unavailable with --ui, as on a device without ads (the screens' stand-in
// video otherwise plays them: a few seconds, then watched).
// With --ui the game runs with its screens, as in the window: one line per screen shown
// ({"event": "screen", "name": "CoreGame"}); between waves the loot screen ("WavesLoot") shows
// and its first offer is taken through its take button (a "loot_taken" line; the summary lists
// them as "items_taken"); the continue button of the victory screen is
// tapped through the interface when it appears, and the run ends at the next game's screen.
//
// Every run records its seed, settings, a hash of the content and each frame's input into
// replays/ of the persistent data folder (the newest 20 kept; the file is named on stderr).
// --replay FILE plays such a recording back: the same lines and the same summary. A replay
// recorded against other content, or a truncated or malformed file, is refused (status 2).
//
// --soak GAMES plays many games through the application controller and reports crashes, stuck
// games and leaks (see Soak.h).
//
// With --bot a simple bot plays: it turns towards the nearest zombie and walks away when one is
// close, and the game's automatic fire shoots; the summary adds kills, shots, bullets, hits and
// accuracy (hits per bullet).
// Loads the content, warms up level N, starts the game and steps frames of 1/F s until
// victory, game over or T seconds of game time. Prints one JSON line per game notification,
// one per analytics event ({"event":"analytics","sdk":...,"name":...}; the same events are
// appended, with their UTC time, to analytics.jsonl in the persistent data folder) and a final
// summary line (outcome, waves, time, kills, shots, accuracy, score, best combo,
// headshots, dismemberments and stars). Between waves it takes the first chest's offer into the player's
// equipment and goes on to the next wave, as the loot screen does; the summary lists the items
// taken. Exit status: 0 when the run ended (whatever its
// outcome), 2 for bad arguments or bad content (every content error is printed), 1 for an
// unexpected failure.
#include "Balance.h"
#include "Session.h"
#include "SimOptions.h"
#include "SimReplay.h"
#include "SimWorld.h"
#include "Soak.h"
#include "app/launch/InstalledFiles.h"
#include "engine/data/Record.h"
#include "engine/input/InputCollector.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/log/Text.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/WallClock.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ComboController.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/core/ScoreController.h"
#include "game/core/StarsManager.h"
#include "game/core/TimeManager.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/level/AmbianceController.h"
#include "game/level/Chest.h"
#include "game/level/LevelBuilderSingleSections.h"
#include "game/level/OptionalElement.h"
#include "game/level/Section.h"
#include "game/player/Player.h"
#include "game/player/PlayerServices.h"
#include "game/publisher/AnalyticsController.h"
#include "game/publisher/AnalyticsLog.h"
#include "game/publisher/MetaQuill.h"
#include "game/session/Bot.h"
#include "game/session/ContentCheck.h"
#include "game/session/Game.h"
#include "game/session/LaunchChecks.h"
#include "game/toolkit/random/SharedRandom.h"
#include "game/ui/GameUI.h"
#include "game/ui/loot/UIWaveLootChoices.h"
#include "game/ui/meta/UIRootController.h"
#include "game/zombies/spawning/ZombiesSpawner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Json = engine::data::OrderedJson;

using Options = horde::sim::RunOptions;

double Millis(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

class Printer {
public:
    explicit Printer(const engine::Scene& scene) : scene_(scene) {}
    void Line(const char* event, Json extra = Json::object()) {
        Json j = Json::object();
        j["event"] = event;
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            j[it.key()] = it.value();
        }
        j["frame"] = scene_.clock().frameCount();
        j["time"] = Millis(scene_.clock().time());
        std::cout << engine::data::DumpText(j) << '\n';
    }

private:
    const engine::Scene& scene_;
};

// What the simulator prints of an item taken from a chest.
Json TakenItem(const horde::ItemDef& def, int wave, bool equipped) {
    Json taken = Json::object();
    taken["wave"] = wave;
    taken["item"] = def.Data() ? def.Data()->itemID : std::string{};
    taken["name"] = def.Data() ? def.Data()->displayName : std::string{};
    taken["category"] = def.Data() ? std::string(engine::data::EnumName(def.Data()->Kind())) : std::string{};
    taken["rarity"] = def.Rarity() ? def.Rarity()->rarityName : std::string{};
    taken["level"] = def.LevelLabel();
    taken["equipped"] = equipped;
    return taken;
}

// Taps the centre of a button through the interface, as a finger would.
void Tap(engine::ui::UiSystem& ui, engine::ui::Button& b) {
    const glm::vec2 at = b.GetComponent<engine::ui::RectTransform>()->ScreenBounds().center();
    ui.PointerDown(0, at);
    ui.PointerUp(0, at);
}

// The session with its screens: the same game as the window, without one.
int RunUi(const Options& opt) {
    horde::GameServices services;
    services.contentDir = opt.content;
    services.level = opt.level;
    services.seed = opt.seed;
    services.rewardedVideos = opt.rewardedVideos;
    engine::data::LoadErrors errors;
    std::unique_ptr<horde::Game> game = horde::Game::Create(std::move(services), errors);
    if (!game) {
        for (const auto& e : errors) {
            std::fprintf(stderr, "error: %s\n", e.ToString().c_str());
        }
        return 2;
    }
    if (!game->ui() || !game->ui()->root()) {
        std::fprintf(stderr, "horde-sim: the content has no interface (ui/ui_root.json)\n");
        return 2;
    }
    engine::Scene& scene = game->scene();
    auto* ui = scene.GetSystem<engine::ui::UiSystem>();
    ui->SetScreenSize({720.0f, 1280.0f});
    Printer out(scene);
    horde::UIRootController& root = *game->ui()->root();
    std::vector<std::string> shown;
    engine::SubscriptionBag subs;
    subs += root.onScreenShown.Subscribe([&](const std::string& name) {
        shown.push_back(name);
        out.Line("screen", {{"name", name}});
    });
    subs += game->core().onGameWon.Subscribe([&] { out.Line("won"); });
    subs += game->core().onGameOver.Subscribe([&] { out.Line("game_over"); });
    // Between waves the loot screen shows the chests' offers; the first one is taken through
    // its take button.
    horde::UIWaveLootChoices* loot = root.coreGame.get() ? root.coreGame.get()->wavesLoot.get() : nullptr;
    Json itemsTaken = Json::array();
    if (loot != nullptr) {
        subs += loot->onOfferTaken.Subscribe([&](horde::UIWaveLoot& offer) {
            const horde::LootObject* pickup = offer.Loot();
            Json taken =
                TakenItem(offer.lootPreview.get() ? offer.lootPreview.get()->itemDef
                                                  : (pickup ? pickup->GetItemDef() : horde::ItemDef{}),
                          game->core().waveIdx, true);
            out.Line("loot_taken", taken);
            itemsTaken.push_back(taken);
        });
    }

    horde::GameInput input;
    const double dt = 1.0 / opt.fps;
    const double frameBudget = opt.maxSeconds * opt.fps;
    bool tapped = false, backInGame = false;
    engine::Handle<horde::UIWaveLoot> tappedOffer;
    // With --bot the bot plays the run; taps on the screens stay the session's own.
    horde::Bot bot;
    engine::input::InputCollector botInput;
    for (uint64_t frame = 0; frame < frameBudget && !backInGame; ++frame) {
        if (opt.bot) {
            bot.Think(game->scene(), game->core().CurrentPlayer(), botInput);
            input.frame = botInput.BuildFrame();
        }
        game->Step(input, dt);
        if (loot != nullptr && loot->IsOpen() && !loot->currentLootsChoice.empty() &&
            loot->currentLootsChoice.front() != tappedOffer) {
            tappedOffer = loot->currentLootsChoice.front();
            horde::UIWaveLoot* first = tappedOffer.Get();
            if (engine::ui::Button* take = first ? first->collectButton.get() : nullptr) {
                out.Line("tap", {{"name", take->gameObject().name()}});
                Tap(*ui, *take);
            }
        }
        horde::UIVictory* victory = root.victory.get();
        if (!tapped && victory && victory->continueNoCoinsShown() != victory->continueCoinsShown()) {
            engine::ui::Button* b = victory->continueNoCoinsShown() ? victory->continueNoCoins.get()
                                                                    : victory->continueCoins.get();
            Tap(*ui, *b);
            tapped = true;
            out.Line("tap", {{"name", b->gameObject().name()}});
        }
        backInGame = tapped && !shown.empty() && shown.back() == "CoreGame";
    }
    Json summary = Json::object();
    summary["event"] = "summary";
    summary["outcome"] = backInGame ? "back_in_game" : "timeout";
    summary["screens"] = shown;
    summary["items_taken"] = itemsTaken;
    std::cout << engine::data::DumpText(summary) << std::endl;
    subs.Clear();
    game->Shutdown();
    return 0;
}

// The loot screen's choice of the simulator: the first chest with an offer. The item goes into
// the player's equipment; the JSON names what was taken (null when nothing was offered).
Json TakeFirstOffer(const std::vector<horde::Chest*>& chests, horde::Player* player, int wave) {
    horde::ItemDef def;
    bool equipped = false;
    if (!horde::TakeFirstOffer(chests, player, &def, &equipped)) {
        return nullptr;
    }
    return TakenItem(def, wave, equipped);
}

// What the options name must be usable before anything starts; false after printing why.
bool CheckOptions(const Options& opt) {
    std::string why;
    if ((!opt.dataDir.empty() && !horde::CheckDataFolder(opt.dataDir, why)) ||
        (!opt.inputScript.empty() && !horde::CheckInputScriptFile(opt.inputScript, why))) {
        std::fprintf(stderr, "horde-sim: %s\n", why.c_str());
        return false;
    }
    return true;
}

int Run(Options opt) {
    // A replay brings the run's own settings; every other run is recorded.
    horde::SimReplay replay;
    if (!opt.replay.empty()) {
        if (!replay.Open(opt.replay, opt.content)) {
            return 2;
        }
        opt.seed = replay.header().seed;
        opt.level = replay.header().level;
        opt.fps = replay.header().fps;
        opt.maxSeconds = replay.header().maxSeconds;
        opt.bot = replay.header().bot;
    } else {
        horde::ReplayHeader header;
        header.seed = opt.seed;
        header.level = opt.level;
        header.fps = opt.fps;
        header.maxSeconds = opt.maxSeconds;
        header.bot = opt.bot;
        replay.Record(std::move(header), opt.content);
    }
    engine::data::LoadErrors errors;
    auto content = horde::LoadGameContent(opt.content, errors);
    horde::CheckContentFolder(opt.content, errors);
    if (!errors.empty()) {
        for (const auto& e : errors) {
            std::fprintf(stderr, "error: %s\n", e.ToString().c_str());
            Json j = Json::object();
            j["event"] = "content_error";
            j["file"] = e.file;
            // Cut as in the log: a path or message can quote a whole hostile value.
            j["path"] = e.path.empty() ? "/" : engine::CutText(e.path, 512);
            j["message"] = engine::CutText(e.message, 1024);
            std::cout << engine::data::DumpText(j) << '\n';
        }
        Json j = Json::object();
        j["event"] = "summary";
        j["outcome"] = "invalid_content";
        j["errors"] = errors.size();
        std::cout << engine::data::DumpText(j) << std::endl;
        return 2;
    }

    VARN::Toolkit::SharedRandom::Seed(opt.seed);
    engine::Scene scene;
    horde::GameScene game = horde::BuildGameScene(scene, *content, opt.seed);
    horde::CoreController& core = *game.core;
    Printer out(scene);

    // The player's rig, weapons, bullets and touch routing.
    if (!horde::AddPlayerServices(scene, game.root, core, opt.content, errors)) {
        for (const auto& e : errors) {
            std::fprintf(stderr, "error: %s\n", e.ToString().c_str());
        }
        return 2;
    }
    engine::input::InputCollector input;
    input.SetScreenSize(1080, 1920);
    horde::Bot bot;

    enum class Outcome { Running, Won, GameOver };
    Outcome outcome = Outcome::Running;
    int wavesStarted = 0;
    // Zombies the section's spawner created in each wave, read before the next wave resets it.
    std::vector<int> zombiesPerWave;
    auto recordZombies = [&] {
        if (!zombiesPerWave.empty()) {
            const horde::ZombiesSpawner* spawner = core.zombiesSpawner();
            zombiesPerWave.back() = spawner ? spawner->spawnedThisWave() : 0;
        }
    };
    bool nextWavePending = false;
    Json itemsTaken = Json::array();
    engine::SubscriptionBag subs;
    // The warm-up line names what was built, so that runs of different levels can be told apart.
    subs += core.onWarmup.Subscribe([&] {
        Json sections = Json::array();
        for (const horde::SectionDef* s : game.levelBuilder->CurrentLevelTemplates()) {
            sections.push_back(s ? s->name : "");
        }
        const horde::AmbianceDef* amb = game.ambiance ? game.ambiance->CurrentAmbianceToUse() : nullptr;
        Json shown = Json::array();
        if (const horde::Section* current = core.CurrentSection()) {
            std::vector<engine::GameObject*> stack{&current->gameObject()};
            while (!stack.empty()) {
                engine::GameObject* go = stack.back();
                stack.pop_back();
                if (go->GetComponent<horde::OptionalElement>() != nullptr) {
                    for (engine::GameObject* c : go->children()) {
                        if (c->activeSelf()) {
                            shown.push_back(go->name() + "/" + c->name());
                        }
                    }
                }
                for (engine::GameObject* c : go->children()) {
                    stack.push_back(c);
                }
            }
        }
        out.Line("warmup", {{"level", core.CurrentLevelIdx()},
                            {"sections", sections},
                            {"ambiance", amb ? amb->name : ""},
                            {"optionals", shown}});
    });
    subs += core.onGameStarted.Subscribe([&] { out.Line("game_started"); });
    subs += core.onWaveStarted.Subscribe([&] {
        ++wavesStarted;
        zombiesPerWave.push_back(0);
        out.Line("wave_started", {{"wave", core.waveIdx}});
    });
    subs += core.onWaveCompleted.Subscribe([&](const std::vector<horde::Chest*>& chests) {
        recordZombies();
        out.Line(
            "wave_completed",
            {{"wave", core.waveIdx}, {"chests", chests.size()}, {"zombies_spawned", zombiesPerWave.back()}});
        Json taken = TakeFirstOffer(chests, core.CurrentPlayer(), core.waveIdx);
        if (!taken.is_null()) {
            out.Line("loot_taken", taken);
            itemsTaken.push_back(taken);
        }
        nextWavePending = true;
    });
    subs += core.onGameWon.Subscribe([&] {
        outcome = Outcome::Won;
        recordZombies();
        out.Line("won");
    });
    subs += core.onGameOver.Subscribe([&] {
        outcome = Outcome::GameOver;
        recordZombies();
        out.Line("game_over");
    });

    // The publisher gateway and its local analytics log; printed lines leave out the wall-clock
    // time the file carries, so the output stays the same from run to run.
    engine::SystemWallClock wallClock;
    VARN::AnalyticsLog analyticsLog(engine::PersistentDataPath(), &wallClock);
    subs += analyticsLog.onEvent.Subscribe([&](const Json& e) {
        Json line = Json::object();
        for (auto it = e.begin(); it != e.end(); ++it) {
            line[it.key() == "event" ? std::string("name") : it.key()] = it.value();
        }
        out.Line("analytics", line);
    });
    engine::GameObject* publisher = scene.CreateObject("Publisher");
    publisher->AddComponent<VARN::MetaQuill>(VARN::MetaQuillDef{{}, nullptr, &analyticsLog});
    publisher->AddComponent<horde::AnalyticsController>(&core);

    core.Warmup(opt.level);
    if (core.CurrentState() != &core.GS_WARMUP || core.CurrentPlayer() == nullptr) {
        std::fprintf(stderr, "horde-sim: level %lld could not be warmed up\n", opt.level);
        return 2;
    }
    horde::EnsureGround(scene, *core.CurrentPlayer());
    int hits = 0;
    subs += core.CurrentPlayer()->onEnemyHit.Subscribe([&] { ++hits; });
    core.Go();

    const double dt = 1.0 / opt.fps;
    // Game time can stand still (a time scale of 0); the frame budget ends such a run too.
    const double frameBudget = opt.maxSeconds * opt.fps * 50.0 + 1000.0;
    uint64_t frames = 0;
    while (outcome == Outcome::Running && scene.clock().time() < opt.maxSeconds && frames < frameBudget) {
        if (opt.bot && !replay.replaying()) {
            bot.Think(scene, core.CurrentPlayer(), input);
        }
        engine::input::InputSystem::Of(scene).SetFrame(replay.Frame(frames, input.BuildFrame(), dt));
        scene.Frame(dt);
        ++frames;
        if (nextWavePending && outcome == Outcome::Running) {
            nextWavePending = false;
            // The loot screen's choice: normal time again, then the next wave.
            game.timeManager->ResetTimeScale();
            core.NextWave();
        }
    }

    if (outcome == Outcome::Running) {
        recordZombies();
    }
    Json summary = Json::object();
    summary["event"] = "summary";
    summary["outcome"] = outcome == Outcome::Won        ? "won"
                         : outcome == Outcome::GameOver ? "game_over"
                                                        : "timeout";
    summary["level"] = opt.level;
    summary["seed"] = opt.seed;
    summary["waves"] = wavesStarted;
    summary["zombies_spawned"] = zombiesPerWave;
    summary["items_taken"] = itemsTaken;
    summary["game_seconds"] = Millis(scene.clock().time());
    summary["frames"] = frames;
    if (const horde::Player* p = core.CurrentPlayer()) {
        summary["kills"] = p->EnemyKills();
        summary["shots"] = p->ShotsFired();
        summary["bullets"] = p->BulletsFired();
        summary["hits"] = hits;
        summary["accuracy"] =
            p->BulletsFired() > 0 ? std::round(1000.0 * hits / p->BulletsFired()) / 1000.0 : 0.0;
    }
    const int64_t score = game.score != nullptr ? game.score->Score() : 0;
    const horde::Player* player = core.CurrentPlayer();
    const auto* combo = player != nullptr ? player->GetComponent<horde::ComboController>() : nullptr;
    summary["score"] = score;
    summary["best_combo"] = combo != nullptr ? combo->BestCount() : 0;
    summary["headshots"] = combo != nullptr ? combo->ReasonCount(horde::ComboInReason::HEADSHOT) : 0;
    summary["dismemberments"] = combo != nullptr ? combo->ReasonCount(horde::ComboInReason::DISMEMBER) : 0;
    // Only a won level earns its stars (they are recorded with the victory).
    summary["stars"] =
        outcome == Outcome::Won && game.stars != nullptr ? game.stars->GetStarsCount(score) : 0;
    summary["max_score"] = game.stars != nullptr ? game.stars->maxScore : 0;
    std::cout << engine::data::DumpText(summary) << std::endl;
    replay.Finish();
    subs.Clear();
    scene.Clear();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        horde::sim::SimCommandLine cli;
        if (std::optional<int> exit =
                horde::sim::ParseSimCommandLine(argc, argv, horde::launch::DefaultContentDir(argv[0]), cli)) {
            return *exit;
        }
        if (cli.mode == horde::sim::SimMode::Balance) {
            return horde::sim::BalanceMain(cli.balance);
        }
        if (cli.mode == horde::sim::SimMode::Soak) {
            return horde::RunSoak(cli.soak);
        }
        const Options& opt = cli.run;
        if (!CheckOptions(opt)) {
            return 2;
        }
        if (!opt.dataDir.empty()) {
            engine::SetPersistentDataPath(opt.dataDir);
        }
        if (opt.ui && !opt.inputScript.empty()) {
            return horde::sim::RunSession({.content = opt.content,
                                           .script = opt.inputScript,
                                           .dataDir = opt.dataDir,
                                           .seed = opt.seed,
                                           .fps = opt.fps,
                                           .maxSeconds = opt.maxSeconds,
                                           .rewardedVideos = opt.rewardedVideos});
        }
        if (!opt.inputScript.empty()) {
            std::fprintf(stderr, "horde-sim: --input-script plays the screens: add --ui\n");
            return 2;
        }
        return opt.ui ? RunUi(opt) : Run(opt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "horde-sim: unexpected failure: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "horde-sim: unexpected failure\n");
    }
    return 1;
}

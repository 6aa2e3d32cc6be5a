#include "Soak.h"

#include "SimWorld.h"
#include "engine/data/Record.h"
#include "engine/input/InputCollector.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "game/core/AppContent.h"
#include "game/core/AppController.h"
#include "game/core/AppControllerScene.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/core/TimeManager.h"
#include "game/health/Damageable.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/level/Chest.h"
#include "game/player/Player.h"
#include "game/player/PlayerServices.h"
#include "game/player/weapons/Weapon.h"
#include "game/save/PersitantDataUtils.h"
#include "game/session/Bot.h"
#include "game/session/ContentCheck.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/toolkit/random/SharedRandom.h"
#include "game/tuto/TutoController.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombiesController.h"
#include "game/zombies/spawning/ZombiesSpawner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace horde {

namespace {

using Json = engine::data::OrderedJson;

// Has to outlast the slowest timed release, the 3 s lifetime of a bullet. With a shorter wait,
// bullets still in flight could be counted as growth. At the default 30 fps this is about 105
// frames.
constexpr double kSettleSeconds = 3.5;

// Objects parked in the pools are the pools' business; everything else must not grow.
size_t CountTree(const engine::GameObject* go) {
    // The object counts itself, so an empty pools container still adds 1 to the pooled figure.
    size_t n = 1;
    for (const engine::GameObject* c : go->children()) {
        n += CountTree(c);
    }
    return n;
}

// Names of the objects outside `skip` (the pools' parking place), with their counts.
void CountNames(const engine::GameObject* go, const engine::GameObject* skip,
                std::map<std::string, int>& out) {
    // Returning here leaves out the whole subtree under `skip`. A null `skip` matches nothing, so
    // everything is counted.
    if (go == skip) {
        return;
    }
    ++out[go->name()];
    for (const engine::GameObject* c : go->children()) {
        CountNames(c, skip, out);
    }
}

// Lists the names whose count rose: with 5 "A" now against 3 before the text is "A x2". A name new
// to the map counts from zero, and names that became fewer are left out.
std::string ExtraNames(const std::map<std::string, int>& now, const std::map<std::string, int>& before) {
    std::string out;
    for (const auto& [name, n] : now) {
        auto it = before.find(name);
        const int extra = n - (it == before.end() ? 0 : it->second);
        if (extra > 0) {
            out += (out.empty() ? "" : ", ") + name + " x" + std::to_string(extra);
        }
    }
    return out;
}

// The order matters, because RunSoak draws an integer from 0 to 3 and casts it to this type. A new
// member needs that range widened. Quit and Restart happen at a drawn time, while Revive waits for
// a game over.
enum class Action { Play, Quit, Restart, Revive };
const char* ActionName(Action a) {
    switch (a) {
    case Action::Play:
        return "play";
    case Action::Quit:
        return "quit";
    case Action::Restart:
        return "restart";
    case Action::Revive:
        return "revive";
    }
    return "?";
}

// Must match the kinds drawn in RunSoak, 0 to 3; whatever is not 0, 1 or 2 reads as "doomed".
const char* BotName(int kind) {
    return kind == 0 ? "idle" : kind == 1 ? "timid" : kind == 2 ? "bold" : "doomed";
}

// Where a game stands, for the report of a stuck one.
std::string DescribeGame(engine::Scene& scene, CoreController& core) {
    // Reused for each formatted piece. snprintf cuts a piece that does not fit, so a very long
    // object name shortens the report instead of overrunning the buffer.
    char buf[256];
    const GameStateType* state = core.CurrentState();
    std::string out =
        "state " + (state ? state->name() : std::string("none")) + ", wave " + std::to_string(core.waveIdx);
    const ZombiesController* registry = core.zombiesController();
    out += ", " + std::to_string(registry ? registry->ActiveCount() : 0) + " zombies listed";
    if (const ZombiesSpawner* spawner = core.zombiesSpawner()) {
        out += ", " + std::to_string(spawner->spawnedThisWave()) + " spawned this wave (count " +
               std::to_string(spawner->totalZombieCount()) + ")";
    }
    // Without a player the report ends early, and the list of zombies is left out as well.
    Player* p = core.CurrentPlayer();
    if (p == nullptr) {
        return out + ", no player";
    }
    const glm::vec3 at = p->transform().position();
    const auto* health = p->GetComponent<VARN::Damageable::Damageable>();
    const Weapon* weapon = p->equippedWeapon();
    const std::string ammo =
        weapon ? std::to_string(weapon->GetAmmunitionCurrent()) + " rounds" : "no weapon";
    // A health of -1 stands for a player without a Damageable component, which keeps it distinct
    // from a real 0.
    std::snprintf(buf, sizeof buf, ", player at (%.1f, %.1f, %.1f) with %d hp, %s, %s", at.x, at.y, at.z,
                  health ? health->CurrentHp() : -1, p->CanShoot ? "can shoot" : "cannot shoot",
                  ammo.c_str());
    out += buf;
    // This bot never plays; it is created for its zombie search alone, so the playing bot's state
    // is not touched.
    Bot probe;
    if (const engine::GameObject* z = probe.NearestZombie(scene, at)) {
        std::snprintf(buf, sizeof buf, ", nearest zombie %s %.1f m away", z->name().c_str(),
                      glm::length(z->transform().position() - at));
        out += buf;
    }
    // The listed zombies (the first few): where they stand and why they might not come.
    if (registry != nullptr) {
        constexpr size_t kShown = 6;
        const auto& listed = registry->ActiveZombies();
        for (size_t i = 0; i < listed.size() && i < kShown; ++i) {
            const engine::GameObject* z = listed[i].Get();
            // The same index is used for the object handle and for the zombie, so both lookups
            // must follow the same order. An entry with either one missing is noted and the
            // listing goes on.
            const Zombie* zombie = registry->ZombieAt(i);
            if (z == nullptr || zombie == nullptr) {
                out += "; a listed zombie is gone";
                continue;
            }
            const glm::vec3 zp = z->transform().position();
            const auto* body = z->GetComponent<engine::Rigidbody>();
            const float speed = body ? glm::length(body->velocity()) : 0.0f;
            std::snprintf(buf, sizeof buf, "; %s at (%.1f, %.1f, %.1f) moving %.1f m/s%s%s%s%s%s",
                          z->name().c_str(), zp.x, zp.y, zp.z, speed,
                          z->activeInHierarchy() ? "" : ", inactive", zombie->IsDead() ? ", dead" : "",
                          zombie->Stunned() ? ", stunned" : "", zombie->canMove ? "" : ", cannot move",
                          zombie->moveTarget() ? "" : ", no target");
            out += buf;
        }
    }
    return out;
}

// Gives the run a data folder of its own, removed again by the destructor, so saved progress from
// normal play is neither read nor changed.
class TempDataFolder {
public:
    TempDataFolder() {
        // mkdtemp writes the final name over the X characters, so this must be a modifiable
        // string; on success it holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "horde-soak-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string("horde-soak-data");
        std::error_code ec;
        std::filesystem::create_directories(path_, ec);
    }
    ~TempDataFolder() {
        // The error_code form of remove_all reports failure without throwing a filesystem error,
        // which matters inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace

int RunSoak(const sim::SoakOptions& opt) {
    // The games' own log lines are not the soak's findings; errors still reach stderr.
    engine::Log::SetStderrEnabled(false);
    TempDataFolder data;
    engine::SetPersistentDataPath(data.path());
    PersitantDataUtils::SetPersistentDataPath(data.path());

    engine::data::LoadErrors errors;
    auto content = LoadGameContent(opt.content, errors);
    auto meta = LoadAppContent(opt.content, errors);
    CheckContentFolder(opt.content, errors, {.appContent = false});
    if (!errors.empty()) {
        for (const auto& e : errors) {
            std::fprintf(stderr, "error: %s\n", e.ToString().c_str());
        }
        return 2;
    }

    std::mt19937_64 rng(opt.seed);
    VARN::Toolkit::SharedRandom::Seed(opt.seed);
    engine::Scene scene;
    scene.clock().SetFixedDeltaTime(static_cast<float>(opt.fixedStep));
    GameScene game = BuildGameScene(scene, *content, opt.seed);
    CoreController& core = *game.core;
    if (!AddPlayerServices(scene, game.root, core, opt.content, errors)) {
        for (const auto& e : errors) {
            std::fprintf(stderr, "error: %s\n", e.ToString().c_str());
        }
        return 2;
    }
    AppServices services;
    services.seed = opt.seed;
    AppScene app = BuildAppScene(scene, game, *meta, services);
    if (app.app == nullptr) {
        std::fprintf(stderr, "horde-sim: the application controller could not be built\n");
        return 2;
    }
    // A returning player, past the tutorial: a pending tutorial forbids shooting until its first
    // marker is reached, which only the tutorial level has and no bot looks for. The tutorial's
    // own run has its tests.
    if (app.tuto != nullptr) {
        app.tuto->SetEnded(true);
    }
    // The application controller asks for its frame rate; the soak steps faster.
    scene.clock().SetFixedDeltaTime(static_cast<float>(opt.fixedStep));

    // Any game notification shows the game is alive.
    double lastNotice = 0.0;
    auto notice = [&] { lastNotice = scene.clock().time(); };
    bool won = false, over = false, nextWave = false;
    engine::SubscriptionBag subs, playerSubs;
    subs += core.onWarmup.Subscribe(notice);
    subs += core.onGameStarted.Subscribe(notice);
    subs += core.onWaveStarted.Subscribe(notice);
    subs += core.onRevive.Subscribe(notice);
    subs += core.onWaveCompleted.Subscribe([&](const std::vector<Chest*>& chests) {
        notice();
        TakeFirstOffer(chests, core.CurrentPlayer());
        nextWave = true;
    });
    subs += core.onGameWon.Subscribe([&] {
        notice();
        won = true;
    });
    subs += core.onGameOver.Subscribe([&] {
        notice();
        over = true;
    });
    subs += core.onPlayerCreated.Subscribe([&] {
        playerSubs.Clear();
        if (Player* p = core.CurrentPlayer()) {
            playerSubs += p->onEnemyHit.Subscribe(notice);
            playerSubs += p->onEnemyKill.Subscribe(notice);
        }
    });

    engine::input::InputCollector input;
    input.SetScreenSize(1080, 1920);
    const double dt = 1.0 / opt.fps;
    const int levels = std::max<int>(1, static_cast<int>(content->core.progression.levels.size()));

    struct Counts {
        long long won = 0, gameOver = 0, quit = 0, restart = 0, revive = 0, timeout = 0, stuck = 0;
        long long frames = 0;
        double gameSeconds = 0.0;
    } total;
    // Findings by kind ("stuck", "growth", "no_warmup"), each with its text.
    std::vector<std::pair<std::string, std::string>> failures;
    std::map<std::string, long long> findingsByKind{{"stuck", 0}, {"growth", 0}, {"no_warmup", 0}};
    auto finding = [&](const std::string& kind, std::string text) {
        ++findingsByKind[kind];
        failures.emplace_back(kind, std::move(text));
    };
    size_t baselineLive = 0, baselineColliders = 0, maxPooled = 0;
    size_t lastLive = 0, lastColliders = 0;
    std::map<std::string, int> baselineNames;
    constexpr int kBaselineGames = 3;

    // What lives outside the pools' parking place, and the physics world's colliders.
    struct Census {
        size_t live = 0, pooled = 0, colliders = 0;
        std::map<std::string, int> names;
    };
    auto census = [&] {
        Census c;
        const auto* pools = VARN::Toolkit::Pooling::PoolsManager::HasInstance()
                                ? VARN::Toolkit::Pooling::PoolsManager::Instance()
                                : nullptr;
        const engine::GameObject* parked = pools ? pools->poolsContainer() : nullptr;
        c.pooled = parked ? CountTree(parked) : 0;
        c.live = scene.ObjectCount() - c.pooled;
        c.colliders = engine::PhysicsWorld::Get(scene).colliderCount();
        for (const engine::GameObject* root : scene.roots()) {
            CountNames(root, parked, c.names);
        }
        return c;
    };
    const auto wallStart = std::chrono::steady_clock::now();

    auto step = [&](Bot* bot) {
        if (bot != nullptr) {
            bot->Think(scene, core.CurrentPlayer(), input);
        }
        engine::input::InputSystem::Of(scene).SetFrame(input.BuildFrame());
        scene.Frame(dt);
        ++total.frames;
        if (nextWave) {
            nextWave = false;
            if (!won && !over && core.CurrentState() == &core.GS_WAVE) {
                game.timeManager->ResetTimeScale();
                core.NextWave();
            }
        }
    };

    step(nullptr); // start-up's deferred work
    const Census before = census();

    for (long long g = 0; g < opt.games; ++g) {
        // Level 0 is the tutorial's: its first wave's zombies come only from the tutorial's script,
        // which no bot follows. Two past the last exercise the levels' fallback.
        const long long level = std::uniform_int_distribution<long long>(levels > 1 ? 1 : 0, levels + 1)(rng);
        // Idle, timid, bold, or doomed (idle, struck down through its health at a random time).
        const int botKind = std::uniform_int_distribution<int>(0, 3)(rng);
        const Action action = static_cast<Action>(std::uniform_int_distribution<int>(0, 3)(rng));
        const double actionAt = std::uniform_real_distribution<double>(1.0, opt.maxSeconds)(rng);
        const double killAt = std::uniform_real_distribution<double>(0.5, 10.0)(rng);
        Bot botPlayer;
        botPlayer.fleeDistance = botKind == 1 ? 8.0f : 2.0f;
        botPlayer.maxDragPixels = std::uniform_real_distribution<float>(15.0f, 60.0f)(rng);
        Bot* bot = botKind == 0 || botKind == 3 ? nullptr : &botPlayer;

        won = over = nextWave = false;
        app.app->SetLevel(level);
        const double start = scene.clock().time();
        lastNotice = start;
        std::string outcome = "timeout";
        bool ok = core.CurrentState() == &core.GS_WARMUP && core.CurrentPlayer() != nullptr;
        if (!ok) {
            finding("no_warmup", "game " + std::to_string(g) + ": level " + std::to_string(level) +
                                     " could not be warmed up");
            outcome = "no_warmup";
        } else {
            EnsureGround(scene, *core.CurrentPlayer(), game.dynamicCont);
            app.app->Go();
        }
        bool acted = false;
        // Frozen time (the victory ramp) still ends the game through the frame budget.
        const long long frameBudget = static_cast<long long>(opt.maxSeconds * opt.fps * 4.0) + 100;
        for (long long f = 0; ok && f < frameBudget; ++f) {
            step(bot);
            const double t = scene.clock().time() - start;
            if (botKind == 3 && t >= killAt && !won && !over && core.CurrentPlayer() != nullptr) {
                if (auto* health = core.CurrentPlayer()->GetComponent<VARN::Damageable::Damageable>();
                    health != nullptr && health->Alive()) {
                    health->Kill();
                }
            }
            if (won || over) {
                if (over && action == Action::Revive && !acted && core.CanRevive()) {
                    acted = true;
                    ++total.revive;
                    over = false;
                    core.Revive();
                    continue;
                }
                outcome = won ? "won" : "game_over";
                break;
            }
            if (!acted && t >= actionAt && (action == Action::Quit || action == Action::Restart)) {
                acted = true;
                if (action == Action::Quit) {
                    outcome = "quit";
                    break;
                }
                ++total.restart;
                app.app->Restart();
                input.ReleaseAll();
                botPlayer = Bot{};
                if (core.CurrentPlayer() != nullptr) {
                    EnsureGround(scene, *core.CurrentPlayer(), game.dynamicCont);
                }
                continue;
            }
            if (scene.clock().time() - lastNotice >= opt.stuckSeconds) {
                outcome = "stuck";
                finding("stuck", "game " + std::to_string(g) + " (level " + std::to_string(level) + ", " +
                                     BotName(botKind) + " bot, " + ActionName(action) +
                                     "): no notification for " +
                                     std::to_string(static_cast<int>(opt.stuckSeconds)) + " game seconds; " +
                                     DescribeGame(scene, core));
                break;
            }
            if (t >= opt.maxSeconds) {
                break;
            }
        }
        const double played = scene.clock().time() - start;
        total.gameSeconds += played;
        if (outcome == "won") {
            ++total.won;
        } else if (outcome == "game_over") {
            ++total.gameOver;
        } else if (outcome == "quit") {
            ++total.quit;
        } else if (outcome == "stuck") {
            ++total.stuck;
        } else if (outcome == "timeout") {
            ++total.timeout;
        }

        // Back to the menus; a few seconds of frames let deferred and timed releases finish (a
        // bullet in flight goes back to its pool after its 3 s lifetime).
        app.app->Quit();
        game.timeManager->ResetTimeScale();
        input.ReleaseAll();
        for (double settle = 0.0; settle < kSettleSeconds; settle += dt) {
            step(nullptr);
        }

        Census after = census();
        const size_t live = after.live, pooled = after.pooled, colliders = after.colliders;
        std::map<std::string, int>& names = after.names;
        maxPooled = std::max(maxPooled, pooled);
        lastLive = live;
        lastColliders = colliders;
        if (g < kBaselineGames) {
            if (live > baselineLive) {
                baselineNames = names;
            }
            baselineLive = std::max(baselineLive, live);
            baselineColliders = std::max(baselineColliders, colliders);
        } else if (live > baselineLive || colliders > baselineColliders) {
            finding("growth", "game " + std::to_string(g) + ": " + std::to_string(live) +
                                  " live objects and " + std::to_string(colliders) +
                                  " colliders after quitting, up from " + std::to_string(baselineLive) +
                                  " and " + std::to_string(baselineColliders) +
                                  " (new: " + ExtraNames(names, baselineNames) + ")");
            baselineLive = std::max(baselineLive, live);
            baselineColliders = std::max(baselineColliders, colliders);
            baselineNames = names;
        }

        Json line = Json::object();
        line["event"] = "soak_game";
        line["game"] = g;
        line["level"] = level;
        line["bot"] = BotName(botKind);
        line["action"] = ActionName(action);
        line["outcome"] = outcome;
        line["game_seconds"] = std::round(played * 1000.0) / 1000.0;
        line["live_objects"] = live;
        line["pooled_objects"] = pooled;
        line["colliders"] = colliders;
        std::cout << engine::data::DumpText(line) << std::endl; // a crash keeps the games before it
    }

    Json summary = Json::object();
    summary["event"] = "soak_summary";
    summary["games"] = opt.games;
    summary["seed"] = opt.seed;
    summary["won"] = total.won;
    summary["game_over"] = total.gameOver;
    summary["quit"] = total.quit;
    summary["restarts"] = total.restart;
    summary["revives"] = total.revive;
    summary["timeouts"] = total.timeout;
    summary["stuck"] = total.stuck;
    summary["frames"] = total.frames;
    summary["game_seconds"] = std::round(total.gameSeconds);
    // Start: behind the menus before the first game; end: after the last game's quit.
    summary["live_objects_start"] = before.live;
    summary["live_objects_baseline"] = baselineLive;
    summary["live_objects_end"] = lastLive;
    summary["colliders_start"] = before.colliders;
    summary["colliders_baseline"] = baselineColliders;
    summary["colliders_end"] = lastColliders;
    summary["max_pooled_objects"] = maxPooled;
    summary["wall_seconds"] =
        std::round(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    Json byKind = Json::object();
    for (const auto& [kind, n] : findingsByKind) {
        byKind[kind] = n;
    }
    summary["findings"] = byKind;
    Json texts = Json::array();
    for (const auto& [kind, text] : failures) {
        texts.push_back(kind + ": " + text);
    }
    summary["failures"] = texts;
    std::cout << engine::data::DumpText(summary) << std::endl;
    for (const auto& [kind, text] : failures) {
        std::fprintf(stderr, "soak: %s: %s\n", kind.c_str(), text.c_str());
    }
    playerSubs.Clear();
    subs.Clear();
    scene.Clear();
    return failures.empty() ? 0 : 1;
}

} // namespace horde

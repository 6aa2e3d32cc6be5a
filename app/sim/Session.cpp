#include "Session.h"

#include "engine/data/Record.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AppController.h"
#include "game/core/AppControllerScene.h"
#include "game/core/CoreController.h"
#include "game/core/ScoreController.h"
#include "game/items/AppInventoryController.h"
#include "game/meta/upgrades/LevelsHandler.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/meta/upgrades/UpgradableDef.h"
#include "game/save/SavedDataController.h"
#include "game/session/Game.h"
#include "game/session/InputScriptPlayer.h"
#include "game/tuto/TutoController.h"
#include "game/ui/GameUI.h"
#include "game/ui/ads/UIRewardedVideoStandIn.h"
#include "game/ui/endscreens/UIGameOver.h"
#include "game/ui/meta/UIRootController.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace horde::sim {

namespace {

using Json = engine::data::OrderedJson;

// Still in seconds, rounded to three decimals: 1.23456 becomes 1234.56, rounds to 1235 and returns
// 1.235.
double Millis(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

void Print(const engine::Scene& scene, Json line) {
    line["frame"] = scene.clock().frameCount();
    line["time"] = Millis(scene.clock().time());
    std::cout << engine::data::DumpText(line) << '\n';
}

// Gives an empty object when there are no upgrades or no current handler. Levels are keyed by type
// id, so of two handlers sharing an id the later one's level remains.
Json UpgradeLevels(const AppScene& app) {
    Json out = Json::object();
    if (app.upgrades == nullptr || !app.upgrades->CurrentLevelsHandler()) {
        return out;
    }
    for (const auto& h : app.upgrades->CurrentLevelsHandler()->levelsHandlers) {
        if (h && h->levelsDef != nullptr) {
            out[h->levelsDef->typeId] = h->levelIdx;
        }
    }
    return out;
}

} // namespace

int RunSession(const SessionOptions& opt) {
    GameServices services;
    services.contentDir = opt.content;
    services.dataDir = opt.dataDir;
    services.seed = opt.seed;
    services.menus = true;
    services.rewardedVideos = opt.rewardedVideos;
    engine::data::LoadErrors errors;
    std::unique_ptr<Game> game = Game::Create(std::move(services), errors);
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
    scene.GetSystem<engine::ui::UiSystem>()->SetScreenSize(kScriptReferenceScreen);

    // The screens shown before the script's first frame (the launch) count as well.
    std::vector<std::string> shown;
    engine::SubscriptionBag subs;
    subs += game->ui()->root()->onScreenShown.Subscribe([&](const std::string& name) {
        shown.push_back(name);
        Print(scene, {{"event", "screen"}, {"name", name}});
    });
    subs += game->core().onGameWon.Subscribe([&] {
        const ScoreController* score = game->core().scoreController;
        Print(scene, {{"event", "won"}, {"score", score != nullptr ? score->Score() : 0}});
    });
    subs += game->core().onGameOver.Subscribe([&] { Print(scene, {{"event", "game_over"}}); });
    int revives = 0;
    subs += game->core().onRevive.Subscribe([&] {
        ++revives;
        Print(scene, {{"event", "revive"}});
    });
    subs += game->core().currenciesController.onWinCurrencies.Subscribe([&](int count, engine::Transform*) {
        Print(scene, {{"event", "coins_won"}, {"count", count}});
    });
    if (UIRewardedVideoStandIn* videos = game->ui()->rewardedVideos()) {
        subs += videos->onVideoShown.Subscribe([&](const std::string& placement) {
            Print(scene, {{"event", "rewarded_video"}, {"placement", placement}});
        });
        subs += videos->onVideoEnded.Subscribe([&](const std::string& placement, bool watched) {
            Print(scene, {{"event", "rewarded_video_ended"}, {"placement", placement}, {"watched", watched}});
        });
    }
    const AppScene* startApp = game->appScene();
    if (startApp != nullptr && startApp->inventory != nullptr) {
        subs += startApp->inventory->onWinCurrencies.Subscribe([&](int64_t count, engine::Transform*) {
            Print(scene, {{"event", "coins_credited"}, {"count", count}});
        });
    }
    const int64_t coinsAtStart =
        startApp != nullptr && startApp->save != nullptr
            ? startApp->save->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY)
            : 0;
    if (const AppScene* app = game->appScene(); app != nullptr && app->tuto != nullptr) {
        TutoController* tuto = app->tuto;
        subs += tuto->onStepChanged.Subscribe([&scene, tuto](int index) {
            const TutoStep* step = tuto->CurrentStep();
            Print(scene,
                  {{"event", "tuto_step"}, {"index", index}, {"id", step != nullptr ? step->id : "end"}});
        });
    }

    InputScript script = InputScript::Load(opt.script);
    for (const std::string& w : script.warnings) {
        Print(scene, {{"event", "script_warning"}, {"message", w}});
    }
    const size_t parseWarnings = script.warnings.size();
    InputScriptPlayer player(std::move(script), *game);
    subs += player.onStepDone.Subscribe([&](const ScriptStep& step, const std::string& what) {
        Print(scene, {{"event", "script"}, {"line", step.line}, {"did", what}});
    });

    const double dt = 1.0 / opt.fps;
    const double frameBudget = opt.maxSeconds * opt.fps;
    size_t printedWarnings = parseWarnings;
    // What the game-over screen offers, once per showing: the revive or only the retry.
    UIGameOver* gameOver = game->ui()->root()->gameOver.get();
    bool offerPrinted = false;
    uint64_t frame = 0;
    for (; frame < frameBudget && !player.finished(); ++frame) {
        GameInput input;
        player.Update(dt, input);
        for (; printedWarnings < player.warnings().size(); ++printedWarnings) {
            Print(scene, {{"event", "script_warning"}, {"message", player.warnings()[printedWarnings]}});
        }
        if (const std::string shot = player.TakeScreenshotRequest(); !shot.empty()) {
            Print(scene, {{"event", "screenshot_skipped"}, {"file", shot}});
        }
        game->Step(input, dt);
        if (gameOver != nullptr) {
            const bool offering = gameOver->reviveShown() || gameOver->retryShown();
            if (offering && !offerPrinted && gameOver->gameObject().activeInHierarchy()) {
                Print(scene, {{"event", "game_over_offer"}, {"revive", gameOver->reviveShown()}});
            }
            offerPrinted = offering && gameOver->gameObject().activeInHierarchy();
        }
        if (game->quitRequested()) {
            break;
        }
    }

    Json summary = Json::object();
    summary["event"] = "summary";
    summary["outcome"] = player.quitRequested() ? "quit" : player.finished() ? "script_done" : "timeout";
    summary["screens"] = shown;
    summary["warnings"] = player.warnings().size();
    summary["revives"] = revives;
    if (const AppScene* app = game->appScene()) {
        summary["coins_at_start"] = coinsAtStart;
        summary["player_level"] = app->app != nullptr ? app->app->GetPlayerLevel() : 0;
        summary["coins"] =
            app->save != nullptr ? app->save->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY) : 0;
        summary["upgrades"] = UpgradeLevels(*app);
        summary["tuto_ended"] = app->tuto != nullptr && app->tuto->Ended();
    }
    std::cout << engine::data::DumpText(summary) << std::endl;
    subs.Clear();
    game->Shutdown();
    return 0;
}

} // namespace horde::sim

// horde: the game's window. With no option it opens the menus and plays the saved progress;
// --level N plays level N at once (no menus, nothing saved); --input-script FILE plays a
// scripted session beside the person's input; --data DIR keeps the saved data there; --replay
// FILE plays a recorded window game back; --no-rewarded makes rewarded videos unavailable (a
// device without ads). --demo shows the fixed demo scene, --preview N level
// N as seen from the player's start; see frontend/App.h for the window's options. Every game
// played with --level is recorded into replays/ of the persistent data folder.
#include "DemoScene.h"
#include "GameWindow.h"
#include "HordeOptions.h"
#include "LevelPreview.h"
#include "MergeBoardDemo.h"
#include "ReplayWindow.h"
#include "app/launch/InstalledFiles.h"
#include "engine/log/Log.h"
#include "frontend/App.h"
#include "game/session/LaunchChecks.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>

int main(int argc, char** argv) {
    horde::app::HordeOptions parsed;
    parsed.window.contentDir = horde::launch::DefaultContentDir(argv[0]);
    parsed.window.fontPath = horde::launch::DefaultFont(argv[0], false);
    parsed.window.boldFontPath = horde::launch::DefaultFont(argv[0], true);
    if (std::optional<int> exit = horde::app::ParseHordeOptions(argc, argv, parsed)) {
        return *exit;
    }
    horde::frontend::AppOptions& options = parsed.window;
    const std::string& scriptFile = parsed.inputScript;
    const std::string& dataDir = parsed.dataDir;
    const std::string& replayFile = parsed.replay;
    // What the options name must be usable before anything opens.
    std::string why;
    if ((!dataDir.empty() && !horde::CheckDataFolder(dataDir, why)) ||
        (!scriptFile.empty() && !horde::CheckInputScriptFile(scriptFile, why))) {
        std::fprintf(stderr, "horde: %s\n", why.c_str());
        return 2;
    }
    std::string error;
    if (options.demo) {
        return horde::frontend::RunApp(options, [] { return horde::app::CreateDemoScene(); });
    }
    if (options.preview >= 0) {
        auto preview = horde::app::CreateLevelPreview(options.contentDir, options.preview);
        if (!preview) {
            std::fprintf(stderr, "horde: level %lld could not be shown\n", options.preview);
            return 2;
        }
        auto held = std::make_shared<std::unique_ptr<horde::frontend::GameFace>>(std::move(preview));
        return horde::frontend::RunApp(options, [held] { return std::move(*held); });
    }
    if (parsed.mergeBoard) {
        return horde::frontend::RunApp(options, [] { return horde::app::CreateMergeBoardDemo(); });
    }
    // Every game is recorded; --replay plays a recording back with its own seed and level.
    std::optional<horde::Replay> replay;
    if (!replayFile.empty()) {
        replay = horde::app::LoadWindowReplay(replayFile, options.contentDir, error);
        if (!replay) {
            std::fprintf(stderr, "horde: cannot replay %s\n", error.c_str());
            return 2;
        }
        options.level = replay->header.level;
        options.seed = replay->header.seed;
    } else if (!options.seed) {
        options.seed = std::random_device{}();
    }
    // The content is checked before a window opens, so bad content fails fast and in full.
    horde::GameServices services;
    services.contentDir = options.contentDir;
    services.level = options.level;
    services.seed = options.seed;
    services.dataDir = dataDir;
    services.rewardedVideos = !parsed.noRewarded;
    // A replay plays its level at once, as it was recorded.
    const bool menus = !parsed.levelGiven && !replay;
    services.menus = menus;
    engine::data::LoadErrors errors;
    std::unique_ptr<horde::Game> game = horde::Game::Create(std::move(services), errors);
    if (!game) {
        for (const auto& e : errors) {
            std::fprintf(stderr, "error: %s\n", e.ToString().c_str());
        }
        return 2;
    }
    std::unique_ptr<horde::InputScriptPlayer> script;
    if (!scriptFile.empty()) {
        script = std::make_unique<horde::InputScriptPlayer>(horde::InputScript::Load(scriptFile), *game);
    }
    const bool record = !menus;
    return horde::frontend::RunApp(options, [&]() -> std::unique_ptr<horde::frontend::GameFace> {
        std::unique_ptr<horde::frontend::GameFace> face =
            std::make_unique<horde::app::GameWindow>(std::move(game), std::move(script));
        if (replay) {
            return std::make_unique<horde::app::ReplayWindow>(std::move(face), std::move(*replay));
        }
        if (!record) {
            return face;
        }
        horde::ReplayHeader header;
        header.mode = "game";
        header.seed = *options.seed;
        header.level = options.level;
        header.contentHash = horde::HashContentFolder(options.contentDir);
        return std::make_unique<horde::app::RecordingWindow>(std::move(face), std::move(header));
    });
}

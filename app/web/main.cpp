// horde.js: the game in a web page. No command line: the menus and the saved progress, the
// content from the page's packed /content, the saves in the browser's persistent storage
// (mounted at /data by web/storage.js before the game starts), the window the page's canvas.
#include "app/horde/GameWindow.h"
#include "engine/log/Log.h"
#include "frontend/App.h"
#include "game/session/Game.h"

#include <algorithm>
#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <memory>
#include <random>

extern "C" void hordeKeepRuntimeHelpers(); // app/web/library.js

namespace {

// The canvas's size on the page (CSS pixels); the window draws at the device's pixel ratio.
glm::ivec2 CanvasSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    return {std::max(16, static_cast<int>(w)), std::max(16, static_cast<int>(h))};
}

} // namespace

// Called by web/storage.js once the saved data is read back from the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void HordeStart() {
    horde::frontend::AppOptions options;
    options.contentDir = "/content";
    options.fontPath = "/fonts/DejaVuSans.ttf";
    options.boldFontPath = "/fonts/DejaVuSans-Bold.ttf";
    options.size = CanvasSize();
    options.sizeGiven = true;

    horde::GameServices services;
    services.contentDir = options.contentDir;
    services.dataDir = "/data";
    services.menus = true;
    services.seed = std::random_device{}();
    engine::data::LoadErrors errors;
    std::unique_ptr<horde::Game> game = horde::Game::Create(std::move(services), errors);
    if (!game) {
        for (const auto& e : errors) {
            std::fprintf(stderr, "error: %s\n", e.ToString().c_str());
        }
        EM_ASM({ Module.onAbort&& Module.onAbort('the game content could not be loaded'); });
        return;
    }
    horde::frontend::RunApp(options, [&]() -> std::unique_ptr<horde::frontend::GameFace> {
        return std::make_unique<horde::app::GameWindow>(std::move(game));
    });
    EM_ASM({ Module.hordeStarted&& Module.hordeStarted(); });
}

int main() {
    hordeKeepRuntimeHelpers();
    EM_ASM({ Module.hordeMountStorage(); });
    return 0;
}

// horde: the game's window. For now it shows the demo scene, or with --level N a level of the
// content as seen from the player's start; see frontend/App.h for the other options.
#include "DemoScene.h"
#include "LevelPreview.h"
#include "MergeBoardDemo.h"
#include "frontend/App.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const bool mergeBoard = horde::app::TakeMergeBoardOption(argc, argv);
    // --level is the app's own option; the rest goes to the front-end.
    long long level = -1;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--level") == 0) {
            const char* v = i + 1 < argc ? argv[++i] : "";
            const char* end = v + std::strlen(v);
            auto [ptr, ec] = std::from_chars(v, end, level);
            if (ec != std::errc() || ptr != end || level < 0) {
                std::fprintf(stderr, "horde: --level wants a level index (0 or more)\n%s [--level N]\n",
                             horde::frontend::Usage());
                return 2;
            }
        } else {
            rest.push_back(argv[i]);
        }
    }
    horde::frontend::AppOptions options;
    options.contentDir = HORDE_DEFAULT_CONTENT;
    std::string error;
    if (!horde::frontend::ParseArgs(static_cast<int>(rest.size()), rest.data(), options, error)) {
        std::fprintf(stderr, "horde: %s\n%s [--level N]\n", error.c_str(), horde::frontend::Usage());
        return 2;
    }
    if (level >= 0) {
        auto preview = horde::app::CreateLevelPreview(options.contentDir, level);
        if (!preview) {
            std::fprintf(stderr, "horde: level %lld could not be shown\n", level);
            return 2;
        }
        // Loaded before the window opens, so that bad content ends the run with its errors.
        auto held = std::make_shared<std::unique_ptr<horde::frontend::GameFace>>(std::move(preview));
        return horde::frontend::RunApp(options, [held] { return std::move(*held); });
    }
    if (mergeBoard) {
        return horde::frontend::RunApp(options, [] { return horde::app::CreateMergeBoardDemo(); });
    }
    return horde::frontend::RunApp(options, [] { return horde::app::CreateDemoScene(); });
}

// horde: the game's window. For now it shows the demo scene; see frontend/App.h for options.
#include "DemoScene.h"
#include "MergeBoardDemo.h"
#include "frontend/App.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const bool mergeBoard = horde::app::TakeMergeBoardOption(argc, argv);
    horde::frontend::AppOptions options;
    options.contentDir = HORDE_DEFAULT_CONTENT;
    std::string error;
    if (!horde::frontend::ParseArgs(argc, argv, options, error)) {
        std::fprintf(stderr, "horde: %s\n%s\n", error.c_str(), horde::frontend::Usage());
        return 2;
    }
    if (mergeBoard) {
        return horde::frontend::RunApp(options, [] { return horde::app::CreateMergeBoardDemo(); });
    }
    return horde::frontend::RunApp(options, [] { return horde::app::CreateDemoScene(); });
}

#pragma once
// The command line of `horde`, every option in one place.
//
//   horde::app::HordeOptions options;
//   if (std::optional<int> exit = horde::app::ParseHordeOptions(argc, argv, options)) return *exit;
//
// Adding an option: a field here (or in frontend::AppOptions when the window reads it) and one
// line in DeclareHordeOptions (HordeOptions.cpp); `horde --help` and the README's usage block
// then list it (a test holds the two together).
#include "frontend/App.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace horde::app {

struct HordeOptions {
    frontend::AppOptions window; // what the window and the game it opens are given
    std::string inputScript;     // a scripted session played beside the person's input
    std::string dataDir;         // where the saved data lives (empty: the persistent data folder)
    std::string replay;          // a recorded window game to play back
    bool mergeBoard = false;     // the merge board demo instead of the game
    bool levelGiven = false;     // --level plays that level at once, without menus or saving
    bool noRewarded = false;     // no rewarded video is ever available (a device without ads)
};

// Declares every option of `horde` on `app`, writing into `out`.
void DeclareHordeOptions(CLI::App& app, HordeOptions& out);

// Parses the command line; nullopt to go on, or the exit status (0 after --help, 2 after a
// message naming the bad option).
std::optional<int> ParseHordeOptions(int argc, const char* const* argv, HordeOptions& out);

} // namespace horde::app

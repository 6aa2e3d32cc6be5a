#pragma once
// horde-sim --ui --input-script FILE: the whole application (menus, saved progress) played by
// an input script, headless. Prints one JSON line per screen shown, per script step done and
// per script warning, then a summary (screens, coins, player level, upgrade levels).
#include <cstdint>
#include <string>

namespace horde::sim {

struct SessionOptions {
    std::string content;
    std::string script;
    std::string dataDir; // empty: the default persistent data folder
    uint64_t seed = 1;
    double fps = 60.0;
    double maxSeconds = 300.0; // of real time
};

// Exit status: 0 when the script was played (its warnings do not change it), 2 for bad content
// or a content without an interface.
int RunSession(const SessionOptions& options);

} // namespace horde::sim

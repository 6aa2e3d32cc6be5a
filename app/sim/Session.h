#pragma once
// horde-sim --ui --input-script FILE: the whole application (menus, saved progress) played by
// an input script, headless. Prints one JSON line per screen shown, per script step done and
// per script warning, per coin gain of a run ("coins_won"), per rewarded video shown and ended
// and per revive, then a summary (screens, coins at the start and at the end, player level,
// upgrade levels, revives).
#include <cstdint>
#include <string>

namespace horde::sim {

struct SessionOptions {
    std::string content;
    std::string script;
    std::string dataDir; // empty: the default persistent data folder
    uint64_t seed = 1;
    double fps = 60.0;
    double maxSeconds = 300.0;  // of real time
    bool rewardedVideos = true; // false: none is ever available (a device without ads)
};

// Exit status: 0 when the script was played (its warnings do not change it), 2 for bad content
// or a content without an interface.
int RunSession(const SessionOptions& options);

} // namespace horde::sim

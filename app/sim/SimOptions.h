#pragma once
// The command line of `horde-sim`, every option of its three modes in one place:
//
//   horde-sim [options]                one game, or with --ui --input-script a scripted session
//   horde-sim --balance [options]      the balance report (Balance.h)
//   horde-sim --soak GAMES [options]   the soak (Soak.h)
//
// Each mode has its own --help (`horde-sim --balance --help`).
//
//   horde::sim::SimCommandLine cli;
//   if (std::optional<int> exit = horde::sim::ParseSimCommandLine(argc, argv, cli)) return *exit;
//
// Adding an option: a field in the mode's struct below and one line in that mode's Declare
// function (SimOptions.cpp); the mode's --help and the README's usage block then list it (a
// test holds the two together).
#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace horde::sim {

// One game (the default mode).
struct RunOptions {
    std::string content;
    long long level = 1; // level 0 is the tutorial, which runs only behind the menus (--ui with a script)
    uint64_t seed = 1;
    double maxSeconds = 300.0;
    double fps = 60.0;
    bool bot = false;
    bool ui = false;
    std::string inputScript;
    std::string dataDir;
    std::string replay;         // a recorded run to play back
    bool rewardedVideos = true; // --no-rewarded: none is ever available (a device without ads)
};

enum class BotMode { Idle, Play };

// The balance report.
struct BalanceOptions {
    std::string content;
    std::string outDir = ".";
    int runs = 20;
    double maxSeconds = 600.0;
    double fps = 60.0;
    BotMode bot = BotMode::Play;
    long long onlyLevel = -1; // -1: every level
    int jobs = 1;
};

// The soak.
struct SoakOptions {
    std::string content;
    long long games = 1000;
    uint64_t seed = 1;
    double maxSeconds = 90.0;
    double fps = 30.0;
    double fixedStep = 1.0 / 30.0;
    double stuckSeconds = 60.0;
};

enum class SimMode { Run, Balance, Soak };

struct SimCommandLine {
    SimMode mode = SimMode::Run;
    RunOptions run;
    BalanceOptions balance;
    SoakOptions soak;
};

void DeclareRunOptions(CLI::App& app, RunOptions& out);
void DeclareBalanceOptions(CLI::App& app, BalanceOptions& out);
void DeclareSoakOptions(CLI::App& app, SoakOptions& out);

// Picks the mode (--balance or --soak anywhere on the line) and parses its options into `out`;
// the content folders default to `defaultContent`. nullopt to go on, or the exit status (0
// after --help, 2 after a message naming the bad option).
std::optional<int> ParseSimCommandLine(int argc, const char* const* argv, const std::string& defaultContent,
                                       SimCommandLine& out);

} // namespace horde::sim

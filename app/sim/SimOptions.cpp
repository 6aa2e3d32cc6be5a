#include "SimOptions.h"

#include "app/launch/CommandLine.h"

#include <string_view>

namespace horde::sim {

namespace {

bool IsFlag(std::string_view arg, std::string_view flag) {
    return arg == flag || (arg.size() > flag.size() && arg.starts_with(flag) && arg[flag.size()] == '=');
}

SimMode ModeOf(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (IsFlag(argv[i], "--balance")) {
            return SimMode::Balance;
        }
        if (IsFlag(argv[i], "--soak")) {
            return SimMode::Soak;
        }
    }
    return SimMode::Run;
}

CLI::Validator OneOf(std::string_view a, std::string_view b) {
    return CLI::Validator(
        [a, b](std::string& text) {
            return text == a || text == b
                       ? std::string()
                       : "wants " + std::string(a) + " or " + std::string(b) + ", got '" + text + "'";
        },
        "");
}

} // namespace

void DeclareRunOptions(CLI::App& app, RunOptions& out) {
    using namespace launch;
    app.add_option("--content", out.content, "content folder")->type_name("DIR")->check(NotEmpty("a folder"));
    app.add_option("--level", out.level, "level to play (default 1; 0 is the tutorial's)")
        ->type_name("N")
        ->check(WholeFrom(0));
    app.add_option("--seed", out.seed, "seed of the game's random draws (default 1)")
        ->type_name("S")
        ->check(Unsigned());
    app.add_option("--max-seconds", out.maxSeconds, "stop after T seconds of game time (default 300)")
        ->type_name("T")
        ->check(NumberAbove(0.0));
    app.add_option("--fps", out.fps, "frames per game second (default 60)")
        ->type_name("F")
        ->check(NumberBetween(1.0, 10000.0));
    app.add_option_function<std::string>(
           "--bot", [&out](const std::string& v) { out.bot = v != "idle"; },
           "a simple bot plays; 'idle' is the player who does nothing")
        ->expected(0, 1)
        ->type_name("[idle]")
        ->check(OneOf("idle", "play"));
    app.add_flag("--ui", out.ui, "run the game with its screens");
    app.add_flag_function(
        "--no-rewarded", [&out](int64_t) { out.rewardedVideos = false; },
        "with --ui: no rewarded video is ever available, as on a device without ads");
    app.add_option("--input-script", out.inputScript,
                   "with --ui: play the whole session from launch by script")
        ->type_name("FILE")
        ->check(NotEmpty("a file"));
    app.add_option("--data", out.dataDir, "keep the saved data in DIR")
        ->type_name("DIR")
        ->check(NotEmpty("a folder"));
    app.add_option("--replay", out.replay, "play a recorded horde-sim run back")
        ->type_name("FILE")
        ->check(NotEmpty("a file"));
    // The other modes, listed here so that the help names them; each parses on its own.
    app.add_flag("--balance")->description("the balance report (horde-sim --balance --help)");
    app.add_option("--soak")
        ->description("play GAMES games to find crashes and leaks (horde-sim --soak --help)")
        ->type_name("GAMES");
}

void DeclareBalanceOptions(CLI::App& app, BalanceOptions& out) {
    using namespace launch;
    app.add_flag("--balance")->description("the balance report");
    app.add_option("--runs", out.runs, "games per level, at seeds 1..N (default 20)")
        ->type_name("N")
        ->check(WholeBetween(1, 1000000));
    app.add_option_function<std::string>(
           "--bot", [&out](const std::string& v) { out.bot = v == "idle" ? BotMode::Idle : BotMode::Play; },
           "'idle': nobody plays (default: the bot)")
        ->type_name("idle")
        ->check(OneOf("idle", "play"));
    app.add_option("--level", out.onlyLevel, "play level N only")->type_name("N")->check(WholeFrom(0));
    app.add_option("--jobs", out.jobs, "play up to N levels at once, in child processes")
        ->type_name("N")
        ->check(WholeBetween(1, 64));
    app.add_option("--out", out.outDir, "folder of balance.csv and balance.html (default: here)")
        ->type_name("DIR")
        ->check(NotEmpty("a folder"));
    app.add_option("--content", out.content, "content folder")->type_name("DIR")->check(NotEmpty("a folder"));
    app.add_option("--max-seconds", out.maxSeconds, "game seconds at most per game (default 600)")
        ->type_name("T")
        ->check(NumberAbove(0.0));
    app.add_option("--fps", out.fps, "frames per game second (default 60)")
        ->type_name("F")
        ->check(NumberBetween(1.0, 10000.0));
}

void DeclareSoakOptions(CLI::App& app, SoakOptions& out) {
    using namespace launch;
    app.add_option("--soak", out.games, "games to play")->type_name("GAMES")->check(WholeFrom(1));
    app.add_option("--content", out.content, "content folder")->type_name("DIR")->check(NotEmpty("a folder"));
    app.add_option("--seed", out.seed, "seed of the soak's draws (default 1)")
        ->type_name("S")
        ->check(Unsigned());
    app.add_option("--max-seconds", out.maxSeconds, "game seconds at most per game (default 90)")
        ->type_name("T")
        ->check(NumberAbove(0.0));
    app.add_option("--fps", out.fps, "frames per game second (default 30)")
        ->type_name("F")
        ->check(NumberBetween(1.0, 1000.0));
    app.add_option("--fixed-step", out.fixedStep, "physics step in seconds (default 1/30)")
        ->type_name("D")
        ->check(NumberBetween(0.001, 0.2));
    app.add_option("--stuck-seconds", out.stuckSeconds,
                   "a game with no notification for N game seconds is stuck (default 60)")
        ->type_name("N")
        ->check(NumberAbove(0.0));
}

std::optional<int> ParseSimCommandLine(int argc, const char* const* argv, const std::string& defaultContent,
                                       SimCommandLine& out) {
    out.mode = ModeOf(argc, argv);
    out.run.content = out.balance.content = out.soak.content = defaultContent;
    switch (out.mode) {
    case SimMode::Balance: {
        CLI::App app{"Plays every level N times with the bot and reports wins, durations, kills, damage and "
                     "items taken per level, as a table, balance.csv and balance.html.",
                     "horde-sim --balance"};
        launch::Style(app);
        DeclareBalanceOptions(app, out.balance);
        return launch::Parse(app, argc, argv);
    }
    case SimMode::Soak: {
        CLI::App app{"Plays GAMES headless games through the application controller and reports crashes, "
                     "stuck games and growth of live objects.",
                     "horde-sim --soak"};
        launch::Style(app);
        DeclareSoakOptions(app, out.soak);
        return launch::Parse(app, argc, argv);
    }
    case SimMode::Run:
        break;
    }
    CLI::App app{"horde-sim: the game without a window. Plays a level and prints one JSON line per game "
                 "notification and a summary.",
                 "horde-sim"};
    launch::Style(app);
    DeclareRunOptions(app, out.run);
    return launch::Parse(app, argc, argv);
}

} // namespace horde::sim

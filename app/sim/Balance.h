#pragma once
// The balance report of horde-sim: every level played N times at seeds 1..N, one figure row per
// level, printed as a table and written as CSV and as an HTML page of bar charts.
//
//   horde-sim --balance [--runs N] [--bot idle] [--level N] [--jobs N] [--out DIR] [--content DIR]
//                       [--max-seconds T] [--fps F]
//
// By default the playing bot (Bot.h) plays; with `--bot idle` nobody touches the controls, which
// shows what a player who does nothing gets. `--level` plays that level only. `--out` is the folder of
// balance.csv and balance.html (the current folder by default). Games in one process run one after
// another: the game's shared random generator and log are process-wide, so two games at once would not stay
// independent. `--jobs N` plays up to N levels at once, each in a child process of its own (where the
// platform can fork; elsewhere, and with one job, the levels run in turn); the figures are the same.
//
//   return horde::sim::BalanceMain(options);   // options from SimOptions.h
#include "SimOptions.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace horde {
struct GameContent;
}

namespace horde::sim {

// What one game gave.
struct RunResult {
    bool won = false;
    bool lost = false;    // game over; neither flag set means the time ran out
    double seconds = 0.0; // game time
    int waves = 0;        // waves started
    int kills = 0;
    int damageTaken = 0; // health the player lost, in points
    int itemsTaken = 0;
    int64_t score = 0; // the run's score (what a win credits as coins)
    int stars = 0;     // the stars of that score
};

// One level's figures over its runs.
struct LevelBalance {
    long long level = 0;
    int runs = 0;
    int wins = 0;
    int losses = 0;
    int timeouts = 0;
    double winRate = 0.0; // wins / runs, 0..1
    double medianSeconds = 0.0;
    double meanKills = 0.0;
    double meanDamageTaken = 0.0;
    double meanItemsTaken = 0.0;
    double meanScore = 0.0;
    double meanWinScore = 0.0; // over the wins only: the coins a win pays (0 without a win)
    // Runs by stars earned: 0, 1, 2 and 3 or more.
    std::array<int, 4> starsRuns{};
};

// Plays `level` once with `seed`, as horde-sim's default run does (taking the first chest's offer
// after each wave), for at most `maxSeconds` of game time. `contentDir` is the folder `content`
// was loaded from (the player's services read it). A level that cannot be warmed up counts as lost.
RunResult PlayOnce(const GameContent& content, const std::string& contentDir, long long level, uint64_t seed,
                   BotMode bot, double maxSeconds, double fps);

// The figures of `runs` (empty runs give zeros). The median of an even count is the mean of the
// two middle values.
LevelBalance Summarize(long long level, const std::vector<RunResult>& runs);

// A fixed-width table, one line per level, with a header line.
std::string FormatTable(const std::vector<LevelBalance>& levels);
// CSV with a header row; rates as fractions, times in seconds.
std::string ToCsv(const std::vector<LevelBalance>& levels);
// A self-contained page: the table and one inline SVG bar chart per figure, no scripts, no
// external files.
std::string ToHtml(const std::vector<LevelBalance>& levels, const std::string& title);

// Runs the report; exit status 0, 2 for bad content, 1 when a file cannot be written or a
// level's child process stopped abnormally (its row is left out).
int BalanceMain(const BalanceOptions& options);

} // namespace horde::sim

#include "Balance.h"

#include "SimWorld.h"
#include "engine/input/InputCollector.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/core/ScoreController.h"
#include "game/core/StarsManager.h"
#include "game/core/TimeManager.h"
#include "game/health/Damageable.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/level/Chest.h"
#include "game/player/Player.h"
#include "game/player/PlayerServices.h"
#include "game/session/Bot.h"
#include "game/session/ContentCheck.h"
#include "game/toolkit/random/SharedRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/wait.h>
#include <unistd.h>
// Where this is not defined, --jobs is still accepted but the levels are played one after another
// in this process.
#define HORDE_BALANCE_FORKS 1
#endif

namespace horde::sim {

namespace {

// Takes a copy because it sorts. An even count averages the two middle values: 1, 2, 4, 10 gives
// 3. An empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

std::string Fixed(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

// Works character by character into a new string, so the ampersand of one replacement is not
// escaped again.
std::string EscapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Describes one chart. The value is a plain function pointer, so the lambdas in the table below
// cannot capture anything.
struct Figure {
    const char* title;
    const char* unit;
    double (*value)(const LevelBalance&);
    int decimals;
};

const Figure kFigures[] = {
    {"Win rate", "%", [](const LevelBalance& l) { return 100.0 * l.winRate; }, 0},
    {"Median duration", "s", [](const LevelBalance& l) { return l.medianSeconds; }, 1},
    {"Kills", "per run", [](const LevelBalance& l) { return l.meanKills; }, 1},
    {"Damage taken", "points per run", [](const LevelBalance& l) { return l.meanDamageTaken; }, 1},
    {"Items taken", "per run", [](const LevelBalance& l) { return l.meanItemsTaken; }, 1},
    {"Score", "mean per run", [](const LevelBalance& l) { return l.meanScore; }, 0},
    {"Coins a win pays", "mean score of the wins", [](const LevelBalance& l) { return l.meanWinScore; }, 0},
    {"Runs with 3 stars", "%",
     [](const LevelBalance& l) { return l.runs > 0 ? 100.0 * l.starsRuns[3] / l.runs : 0.0; }, 0},
};

// One horizontal-axis bar chart: a bar per level, its value above it.
std::string BarChart(const std::vector<LevelBalance>& levels, const Figure& f) {
    constexpr int kBar = 36, kGap = 12, kLeft = 40, kTop = 28, kHeight = 160, kBottom = 36;
    // Bars are scaled to the largest value. When all values are 0, top becomes 1 so the division
    // below stays defined and the bars get height 0.
    double top = 0.0;
    for (const LevelBalance& l : levels) {
        top = std::max(top, f.value(l));
    }
    if (top <= 0.0) {
        top = 1.0;
    }
    // Three levels give 40 + 3 * 48 + 12 = 196.
    const int width = kLeft + static_cast<int>(levels.size()) * (kBar + kGap) + kGap;
    const int height = kTop + kHeight + kBottom;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" role=\"img\" aria-label=\"" << f.title << "\">\n";
    svg << "<text x=\"4\" y=\"16\" font-size=\"14\" font-weight=\"bold\">" << f.title << " (" << f.unit
        << ")</text>\n";
    const int baseY = kTop + kHeight;
    svg << "<line x1=\"" << kLeft - 4 << "\" y1=\"" << baseY << "\" x2=\"" << width << "\" y2=\"" << baseY
        << "\" stroke=\"#444\"/>\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        const double v = f.value(levels[i]);
        // SVG y grows downwards, so a bar starts at baseY - h. With a top of 80, a value of 50
        // gives h = 160 * 50 / 80 = 100 and y = 188 - 100 = 88.
        const int h = static_cast<int>(std::lround(kHeight * std::max(v, 0.0) / top));
        const int x = kLeft + kGap + static_cast<int>(i) * (kBar + kGap);
        svg << "<rect x=\"" << x << "\" y=\"" << baseY - h << "\" width=\"" << kBar << "\" height=\"" << h
            << "\" fill=\"#4a7fb5\"><title>Level " << levels[i].level << ": " << Fixed(v, f.decimals)
            << "</title></rect>\n";
        svg << "<text x=\"" << x + kBar / 2 << "\" y=\"" << baseY - h - 4
            << "\" font-size=\"11\" text-anchor=\"middle\">" << Fixed(v, f.decimals) << "</text>\n";
        svg << "<text x=\"" << x + kBar / 2 << "\" y=\"" << baseY + 16
            << "\" font-size=\"11\" text-anchor=\"middle\">" << levels[i].level << "</text>\n";
    }
    svg << "<text x=\"" << kLeft + kGap << "\" y=\"" << baseY + 32 << "\" font-size=\"11\">level</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Flushing first brings out errors of still buffered output, such as a full disk. A file that
    // could not be opened also ends up as false here.
    return static_cast<bool>(file.flush());
}

// What one level's games gave, as a child process hands it back.
struct LevelOutcome {
    LevelBalance balance;
    int loggedErrors = 0;
};

#ifdef HORDE_BALANCE_FORKS
// A member such as a string or vector would send a pointer that means nothing in the parent
// process.
static_assert(std::is_trivially_copyable_v<LevelOutcome>, "sent through a pipe as bytes");

// The parent's record of a running child: slot is the index into wanted, outcomes and played, and
// readFd is the end of the pipe the parent must close.
struct Child {
    pid_t pid = -1;
    int readFd = -1;
    size_t slot = 0;
};

// A pipe may deliver fewer bytes than asked for, so reading goes on until size is reached. An end
// of data before that means the child did not send a full result, and gives false.
bool ReadAll(int fd, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, bytes, size);
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

#endif

} // namespace

RunResult PlayOnce(const GameContent& content, const std::string& contentDir, long long level, uint64_t seed,
                   BotMode botMode, double maxSeconds, double fps) {
    RunResult result;
    VARN::Toolkit::SharedRandom::Seed(seed);
    engine::Scene scene;
    GameScene game = BuildGameScene(scene, content, seed);
    CoreController& core = *game.core;
    engine::data::LoadErrors errors;
    if (!AddPlayerServices(scene, game.root, core, contentDir, errors)) {
        result.lost = true;
        return result;
    }
    engine::input::InputCollector input;
    input.SetScreenSize(1080, 1920);
    Bot bot;

    bool nextWavePending = false;
    engine::SubscriptionBag subs;
    subs += core.onWaveStarted.Subscribe([&] { ++result.waves; });
    subs += core.onWaveCompleted.Subscribe([&](const std::vector<Chest*>& chests) {
        if (bool equipped = false;
            TakeFirstOffer(chests, core.CurrentPlayer(), nullptr, &equipped) && equipped) {
            ++result.itemsTaken;
        }
        nextWavePending = true;
    });
    subs += core.onGameWon.Subscribe([&] { result.won = true; });
    subs += core.onGameOver.Subscribe([&] { result.lost = true; });

    core.Warmup(level);
    Player* player = core.CurrentPlayer();
    if (core.CurrentState() != &core.GS_WARMUP || player == nullptr) {
        result.lost = true;
        subs.Clear();
        scene.Clear();
        return result;
    }
    EnsureGround(scene, *player);
    if (VARN::Damageable::Damageable* health = player->damageable()) {
        subs += health->onHit.Subscribe([&](const VARN::Damageable::DamageableHitData& hit) {
            result.damageTaken += hit.effectiveDamage;
        });
    }
    core.Go();

    const double dt = 1.0 / fps;
    // Game time can stand still (a time scale of 0); the frame budget ends such a run too.
    const double frameBudget = maxSeconds * fps * 50.0 + 1000.0;
    for (uint64_t frames = 0; !result.won && !result.lost && scene.clock().time() < maxSeconds &&
                              static_cast<double>(frames) < frameBudget;
         ++frames) {
        if (botMode == BotMode::Play) {
            bot.Think(scene, core.CurrentPlayer(), input);
        }
        engine::input::InputSystem::Of(scene).SetFrame(input.BuildFrame());
        scene.Frame(dt);
        if (nextWavePending && !result.won && !result.lost) {
            nextWavePending = false;
            game.timeManager->ResetTimeScale();
            core.NextWave();
        }
    }
    result.seconds = scene.clock().time();
    if (const Player* p = core.CurrentPlayer()) {
        result.kills = p->EnemyKills();
    }
    result.score = game.score != nullptr ? game.score->Score() : 0;
    // Only a won level earns its stars (they are recorded with the victory).
    result.stars = result.won && game.stars != nullptr ? game.stars->GetStarsCount(result.score) : 0;
    subs.Clear();
    scene.Clear();
    return result;
}

LevelBalance Summarize(long long level, const std::vector<RunResult>& runs) {
    LevelBalance b;
    b.level = level;
    b.runs = static_cast<int>(runs.size());
    if (runs.empty()) {
        return b;
    }
    std::vector<double> seconds;
    double kills = 0.0, damage = 0.0, items = 0.0, score = 0.0, winScore = 0.0;
    for (const RunResult& r : runs) {
        score += static_cast<double>(r.score);
        winScore += r.won ? static_cast<double>(r.score) : 0.0;
        ++b.starsRuns[static_cast<size_t>(std::clamp(r.stars, 0, 3))];
        b.wins += r.won ? 1 : 0;
        b.losses += r.lost && !r.won ? 1 : 0;
        b.timeouts += !r.won && !r.lost ? 1 : 0;
        seconds.push_back(r.seconds);
        kills += r.kills;
        damage += r.damageTaken;
        items += r.itemsTaken;
    }
    const double n = static_cast<double>(runs.size());
    b.winRate = b.wins / n;
    b.medianSeconds = Median(std::move(seconds));
    b.meanKills = kills / n;
    b.meanDamageTaken = damage / n;
    b.meanItemsTaken = items / n;
    b.meanScore = score / n;
    b.meanWinScore = b.wins > 0 ? winScore / b.wins : 0.0;
    return b;
}

std::string FormatTable(const std::vector<LevelBalance>& levels) {
    std::ostringstream out;
    char line[256];
    std::snprintf(line, sizeof line, "%5s %5s %5s %6s %8s %9s %8s %8s %7s %8s %7s %7s  %s\n", "level", "runs",
                  "wins", "lost", "timeout", "win rate", "median s", "kills", "damage", "items", "score",
                  "win pay", "stars 0/1/2/3");
    out << line;
    for (const LevelBalance& l : levels) {
        std::snprintf(line, sizeof line,
                      "%5lld %5d %5d %6d %8d %8.0f%% %8.1f %8.1f %7.1f %8.2f %7.0f %7.0f  %d/%d/%d/%d\n",
                      l.level, l.runs, l.wins, l.losses, l.timeouts, 100.0 * l.winRate, l.medianSeconds,
                      l.meanKills, l.meanDamageTaken, l.meanItemsTaken, l.meanScore, l.meanWinScore,
                      l.starsRuns[0], l.starsRuns[1], l.starsRuns[2], l.starsRuns[3]);
        out << line;
    }
    return out.str();
}

std::string ToCsv(const std::vector<LevelBalance>& levels) {
    std::ostringstream out;
    out << "level,runs,wins,losses,timeouts,win_rate,median_seconds,mean_kills,mean_damage_taken,"
           "mean_items_taken,mean_score,mean_win_score,stars_0,stars_1,stars_2,stars_3\n";
    for (const LevelBalance& l : levels) {
        out << l.level << ',' << l.runs << ',' << l.wins << ',' << l.losses << ',' << l.timeouts << ','
            << Fixed(l.winRate, 3) << ',' << Fixed(l.medianSeconds, 3) << ',' << Fixed(l.meanKills, 2) << ','
            << Fixed(l.meanDamageTaken, 2) << ',' << Fixed(l.meanItemsTaken, 2) << ','
            << Fixed(l.meanScore, 2) << ',' << Fixed(l.meanWinScore, 2) << ',' << l.starsRuns[0] << ','
            << l.starsRuns[1] << ',' << l.starsRuns[2] << ',' << l.starsRuns[3] << '\n';
    }
    return out.str();
}

std::string ToHtml(const std::vector<LevelBalance>& levels, const std::string& title) {
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
         << EscapeHtml(title)
         << "</title>\n<style>body{font-family:sans-serif;margin:24px}table{border-collapse:collapse}"
            "td,th{border:1px solid #bbb;padding:3px 8px;text-align:right}svg{display:block;margin:18px 0}"
            "</style>\n</head>\n<body>\n<h1>"
         << EscapeHtml(title) << "</h1>\n<table>\n<tr><th>Level</th><th>Runs</th><th>Wins</th><th>Lost</th>"
         << "<th>Time-outs</th><th>Win rate</th><th>Median duration (s)</th><th>Kills</th>"
         << "<th>Damage taken</th><th>Items taken</th><th>Score</th><th>Coins a win pays</th>"
         << "<th>Runs with 0 / 1 / 2 / 3 stars</th></tr>\n";
    for (const LevelBalance& l : levels) {
        html << "<tr><td>" << l.level << "</td><td>" << l.runs << "</td><td>" << l.wins << "</td><td>"
             << l.losses << "</td><td>" << l.timeouts << "</td><td>" << Fixed(100.0 * l.winRate, 0)
             << " %</td><td>" << Fixed(l.medianSeconds, 1) << "</td><td>" << Fixed(l.meanKills, 1)
             << "</td><td>" << Fixed(l.meanDamageTaken, 1) << "</td><td>" << Fixed(l.meanItemsTaken, 2)
             << "</td><td>" << Fixed(l.meanScore, 0) << "</td><td>" << Fixed(l.meanWinScore, 0) << "</td><td>"
             << l.starsRuns[0] << " / " << l.starsRuns[1] << " / " << l.starsRuns[2] << " / "
             << l.starsRuns[3] << "</td></tr>\n";
    }
    html << "</table>\n<p>Kills, damage taken, items taken and the score are means per run; a win pays its "
            "score as coins.</p>\n";
    for (const Figure& f : kFigures) {
        html << BarChart(levels, f);
    }
    html << "</body>\n</html>\n";
    return html.str();
}

namespace {
LevelOutcome PlayLevel(const GameContent& content, const std::string& contentDir, long long level, int runs,
                       BotMode mode, double maxSeconds, double fps) {
    LevelOutcome out;
    // Counts errors over all games of the level, whether or not log lines are being printed.
    engine::LogListenerToken token = engine::Log::AddListener(
        [&](const engine::LogEntry& e) { out.loggedErrors += e.level == engine::LogLevel::Error ? 1 : 0; });
    std::vector<RunResult> results;
    // Each level gets the same seeds, so a repeated call with the same settings plays the same set
    // of seeds.
    for (int seed = 1; seed <= runs; ++seed) {
        results.push_back(
            PlayOnce(content, contentDir, level, static_cast<uint64_t>(seed), mode, maxSeconds, fps));
    }
    // The listener writes to out by reference, so it is removed before out is returned.
    token.Reset();
    out.balance = Summarize(level, results);
    return out;
}
} // namespace

int BalanceMain(const BalanceOptions& options) {
    const std::string& contentDir = options.content;
    const std::string& outDir = options.outDir;
    const int runs = options.runs;
    const double maxSeconds = options.maxSeconds, fps = options.fps;
    const BotMode mode = options.bot;
    const long long onlyLevel = options.onlyLevel;
    const int jobs = options.jobs;
    engine::data::LoadErrors errors;
    auto content = LoadGameContent(contentDir, errors);
    CheckContentFolder(contentDir, errors);
    if (!errors.empty()) {
        for (const auto& e : errors) {
            std::fprintf(stderr, "error: %s\n", e.ToString().c_str());
        }
        return 2;
    }
    // Hundreds of games would bury the table under their log lines; count the errors instead.
    const bool stderrWas = engine::Log::StderrEnabled();
    engine::Log::SetStderrEnabled(false);
    std::vector<long long> wanted;
    const long long levelCount = static_cast<long long>(content->core.progression.levels.size());
    for (long long level = 0; level < levelCount; ++level) {
        if (onlyLevel < 0 || level == onlyLevel) {
            wanted.push_back(level);
        }
    }
    std::vector<LevelOutcome> outcomes(wanted.size());
    std::vector<bool> played(wanted.size(), false);
    auto report = [&](size_t slot) {
        std::fprintf(stderr, "level %lld: %d/%d won\n", wanted[slot], outcomes[slot].balance.wins, runs);
    };
    auto playHere = [&](size_t slot) {
        outcomes[slot] = PlayLevel(*content, contentDir, wanted[slot], runs, mode, maxSeconds, fps);
        played[slot] = true;
        report(slot);
    };
    bool childFailed = false;
#ifdef HORDE_BALANCE_FORKS
    if (jobs > 1 && wanted.size() > 1) {
        // Each level in its own process: the game's random generator and log are process-wide, and a
        // fresh copy of the loaded content per level gives the same games as `--level N`.
        std::vector<Child> running;
        auto collectOne = [&] {
            int status = 0;
            const pid_t done = waitpid(-1, &status, 0);
            auto it =
                std::find_if(running.begin(), running.end(), [&](const Child& c) { return c.pid == done; });
            if (it == running.end()) {
                it = running.begin(); // not one of ours: wait for the oldest instead
                waitpid(it->pid, &status, 0);
            }
            LevelOutcome got;
            const bool read = ReadAll(it->readFd, &got, sizeof got);
            close(it->readFd);
            if (read && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                outcomes[it->slot] = got;
                played[it->slot] = true;
                report(it->slot);
            } else {
                std::fprintf(stderr, "horde-sim: the games of level %lld stopped abnormally\n",
                             wanted[it->slot]);
                childFailed = true;
            }
            running.erase(it);
        };
        for (size_t slot = 0; slot < wanted.size(); ++slot) {
            while (static_cast<int>(running.size()) >= jobs) {
                collectOne();
            }
            int fds[2] = {-1, -1};
            std::fflush(stdout);
            std::fflush(stderr);
            const pid_t pid = pipe(fds) == 0 ? fork() : -1;
            if (pid == 0) {
                close(fds[0]);
                const LevelOutcome out =
                    PlayLevel(*content, contentDir, wanted[slot], runs, mode, maxSeconds, fps);
                const bool sent = write(fds[1], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
                _exit(sent ? 0 : 1);
            }
            if (pid < 0) {
                if (fds[0] >= 0) {
                    close(fds[0]);
                    close(fds[1]);
                }
                playHere(slot); // no process to spare: play it here
                continue;
            }
            close(fds[1]);
            running.push_back({pid, fds[0], slot});
        }
        while (!running.empty()) {
            collectOne();
        }
    }
#endif
    for (size_t slot = 0; slot < wanted.size(); ++slot) {
        if (!played[slot] && !childFailed) {
            playHere(slot);
        }
    }
    engine::Log::SetStderrEnabled(stderrWas);
    std::vector<LevelBalance> levels;
    int loggedErrors = 0;
    for (size_t slot = 0; slot < wanted.size(); ++slot) {
        if (played[slot]) {
            levels.push_back(outcomes[slot].balance);
            loggedErrors += outcomes[slot].loggedErrors;
        }
    }

    const std::string title = std::string("Balance: ") + (mode == BotMode::Idle ? "idle player" : "bot") +
                              ", " + std::to_string(runs) + " runs per level (seeds 1.." +
                              std::to_string(runs) + ")";
    std::printf("%s\n%s", title.c_str(), FormatTable(levels).c_str());
    if (loggedErrors > 0) {
        std::printf("%d error lines were logged during the runs\n", loggedErrors);
    }
    std::error_code madeDir;
    std::filesystem::create_directories(outDir, madeDir); // a new report folder is made, not refused
    const std::string csvPath = outDir + "/balance.csv";
    const std::string htmlPath = outDir + "/balance.html";
    if (!WriteFile(csvPath, ToCsv(levels)) || !WriteFile(htmlPath, ToHtml(levels, title))) {
        std::fprintf(stderr, "horde-sim: cannot write %s or %s\n", csvPath.c_str(), htmlPath.c_str());
        return 1;
    }
    std::printf("wrote %s and %s\n", csvPath.c_str(), htmlPath.c_str());
    return childFailed ? 1 : 0;
}

} // namespace horde::sim

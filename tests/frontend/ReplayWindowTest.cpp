// A window game is recorded; `horde --replay` shows the same game: the last frame's picture of
// the replay equals the recorded game's. A recording of horde-sim is refused.
#include "WindowShots.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using horde::testing::OnPath;

namespace fs = std::filesystem;

// Runs the window with `args`, its data folder in `data`; returns the exit status, output in `log`.
int RunHorde(const fs::path& data, const std::string& args, std::string& log) {
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME='" + data.string() + "' ";
    if (OnPath("xvfb-run")) {
        cmd += "xvfb-run -a -s '-screen 0 1280x1400x24' ";
    }
    cmd += std::string("'") + HORDE_APP_PATH + "' --size 360x640 --mute " + args + " 2>&1";
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) {
        return -1;
    }
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) {
        log += buf;
    }
    const int status = pclose(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(HordeReplay, TheReplayShowsTheRecordedGameAndSimRecordingsAreRefused) {
    if (std::string why; !horde::testing::CanOpenWindow(why)) {
        std::printf("xvfb-run is not installed and no display is set: replay test not run\n");
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("horde_replay_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string log;
    ASSERT_EQ(RunHorde(dir / "data",
                       "--level 1 --seed 3 --frames 90 --screenshot '" + (dir / "a.png").string() + "'", log),
              0)
        << log;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex("replay saved to ([^\n]+)"))) << log;
    const std::string replay = m[1];

    std::string replayLog;
    ASSERT_EQ(
        RunHorde(dir / "data",
                 "--replay '" + replay + "' --frames 90 --screenshot '" + (dir / "b.png").string() + "'",
                 replayLog),
        0)
        << replayLog;
    EXPECT_EQ(replayLog.find("replay saved"), std::string::npos) << "a replay is not recorded again";
    const std::string a = Bytes(dir / "a.png"), b = Bytes(dir / "b.png");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the replay's last frame differs from the recorded game's";

    // The simulator's recordings step the game differently: refused with a pointer to horde-sim.
    std::string text = Bytes(replay);
    text.replace(text.find("\"mode\":\"game\""), 13, "\"mode\":\"sim\"");
    std::ofstream(dir / "sim.jsonl", std::ios::binary) << text;
    std::string refused;
    EXPECT_EQ(RunHorde(dir / "data", "--replay '" + (dir / "sim.jsonl").string() + "' --frames 5", refused),
              2);
    EXPECT_NE(refused.find("horde-sim --replay"), std::string::npos) << refused;
    fs::remove_all(dir);
}

// A scripted game's recording holds the script's input: the bot that turned the player plays
// again in the replay, and the last frames match.
TEST(HordeReplay, AScriptedGameReplaysWithTheScriptsInput) {
    if (std::string why; !horde::testing::CanOpenWindow(why)) {
        GTEST_SKIP() << "xvfb-run is not installed and no display is set";
    }
    const fs::path dir = fs::temp_directory_path() / ("horde_replay_script_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "bot.txt") << "bot on\nwait 10\n";
    std::string log;
    ASSERT_EQ(RunHorde(dir / "data",
                       "--level 1 --seed 3 --frames 240 --input-script '" + (dir / "bot.txt").string() +
                           "' --screenshot '" + (dir / "a.png").string() + "'",
                       log),
              0)
        << log;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex("replay saved to ([^\n]+)"))) << log;
    std::string replayLog;
    ASSERT_EQ(RunHorde(dir / "data",
                       "--replay '" + std::string(m[1]) + "' --frames 240 --screenshot '" +
                           (dir / "b.png").string() + "'",
                       replayLog),
              0)
        << replayLog;
    const std::string a = Bytes(dir / "a.png"), b = Bytes(dir / "b.png");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the replay lost the script's input";
    fs::remove_all(dir);
}

} // namespace

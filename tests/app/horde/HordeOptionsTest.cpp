#include "app/horde/HordeOptions.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using horde::app::HordeOptions;

// Parses `args` after the program name; the exit status (-1: go on) and what went to stderr.
struct Parsed {
    int exit = -1;
    std::string err;
    HordeOptions options;
};

Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "horde");
    std::vector<const char*> argv;
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    Parsed p;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const std::optional<int> exit =
        horde::app::ParseHordeOptions(static_cast<int>(argv.size()), argv.data(), p.options);
    testing::internal::GetCapturedStdout();
    p.err = testing::internal::GetCapturedStderr();
    p.exit = exit.value_or(-1);
    return p;
}

TEST(HordeOptions, ReadsTheWindowsOptions) {
    Parsed p =
        Parse({"--size", "360x640", "--screenshot", "shot.png", "--mute", "--font", "f.ttf", "--overlay"});
    ASSERT_EQ(p.exit, -1) << p.err;
    const horde::frontend::AppOptions& w = p.options.window;
    EXPECT_EQ(w.size, glm::ivec2(360, 640));
    EXPECT_TRUE(w.sizeGiven);
    EXPECT_EQ(w.frames, 1) << "a screenshot alone renders one frame";
    EXPECT_FALSE(w.audio);
    EXPECT_TRUE(w.overlay);
    EXPECT_EQ(w.fontPath, "f.ttf");
    EXPECT_EQ(w.boldFontPath, "f.ttf") << "one face for regular and bold";
    p = Parse({"--frames", "600", "--frames=700"});
    EXPECT_EQ(p.options.window.frames, 700) << "the last value wins";
}

TEST(HordeOptions, ChoosesWhatTheWindowRuns) {
    Parsed p = Parse({});
    ASSERT_EQ(p.exit, -1);
    EXPECT_FALSE(p.options.window.demo) << "the game by default";
    EXPECT_FALSE(p.options.levelGiven) << "the menus by default";
    EXPECT_EQ(p.options.window.preview, -1);
    EXPECT_FALSE(p.options.window.seed.has_value());
    p = Parse({"--level", "3", "--seed", "42", "--demo", "--preview", "1", "--merge-board", "--replay",
               "r.json", "--input-script", "s.txt", "--data", "d"});
    ASSERT_EQ(p.exit, -1) << p.err;
    EXPECT_EQ(p.options.window.level, 3);
    EXPECT_TRUE(p.options.levelGiven);
    EXPECT_EQ(p.options.window.seed, 42u);
    EXPECT_TRUE(p.options.window.demo);
    EXPECT_EQ(p.options.window.preview, 1);
    EXPECT_TRUE(p.options.mergeBoard);
    EXPECT_EQ(p.options.replay, "r.json");
    EXPECT_EQ(p.options.inputScript, "s.txt");
    EXPECT_EQ(p.options.dataDir, "d");
}

TEST(HordeOptions, RefusesBadInputNamingTheOption) {
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "360"},  {"--size", "0x640"}, {"--size", "axb"}, {"--size", "9000x640"},
        {"--frames", "-3"}, {"--frames"},        {"--bogus"},       {"--screenshot"},
        {"--level", "-1"},  {"--seed", "x"},     {"--seed", "-1"},  {"--preview", "a"},
        {"--replay"},       {"--input-script"},  {"--data", ""},    {"stray"},
    };
    for (const auto& args : bad) {
        const Parsed p = Parse(args);
        EXPECT_EQ(p.exit, 2) << args[0];
        EXPECT_NE(p.err.find(args[0]), std::string::npos) << "the message names " << args[0] << ": " << p.err;
    }
}

TEST(HordeOptions, HelpExitsZeroEvenBesideAMissingValue) {
    EXPECT_EQ(Parse({"--help"}).exit, 0);
    EXPECT_EQ(Parse({"--replay", "-h"}).exit, 0);
}

} // namespace

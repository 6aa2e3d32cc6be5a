#include "app/horde/HordeOptions.h"

#include "app/ParseCommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using horde::app::HordeOptions;

using Parsed = horde::testing::Parsed<HordeOptions>;

Parsed Parse(std::vector<std::string> args) {
    return horde::testing::ParseCommandLine<HordeOptions>(
        "horde", std::move(args), [](int argc, const char* const* argv, HordeOptions& o) {
            return horde::app::ParseHordeOptions(argc, argv, o);
        });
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
    EXPECT_FALSE(p.options.window.shadows.has_value()) << "the settings screen's choice";
    EXPECT_FALSE(p.options.window.stats);
    p = Parse({"--level", "3", "--seed", "42", "--demo", "--preview", "1", "--merge-board", "--replay",
               "r.json", "--input-script", "s.txt", "--data", "d", "--shadows", "low", "--stats"});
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
    EXPECT_EQ(p.options.window.shadows, engine::render::ShadowQuality::Low);
    EXPECT_TRUE(p.options.window.stats);
}

TEST(HordeOptions, RefusesBadInputNamingTheOption) {
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "360"},  {"--size", "0x640"},    {"--size", "axb"}, {"--size", "9000x640"},
        {"--frames", "-3"}, {"--frames"},           {"--bogus"},       {"--screenshot"},
        {"--level", "-1"},  {"--seed", "x"},        {"--seed", "-1"},  {"--preview", "a"},
        {"--replay"},       {"--input-script"},     {"--data", ""},    {"stray"},
        {"--shadows"},      {"--shadows", "ultra"},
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

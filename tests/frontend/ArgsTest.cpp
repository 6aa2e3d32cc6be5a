#include "frontend/App.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using horde::frontend::AppOptions;
using horde::frontend::ParseArgs;

bool Parse(std::vector<std::string> args, AppOptions& out, std::string& error) {
    // The program name takes slot 0 as in a real argv. It goes in before the pointers are
    // collected, because inserting afterwards could move the strings and leave those pointers
    // dangling.
    args.insert(args.begin(), "horde");
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    return ParseArgs(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(HordeArgs, ReadsSizeFramesAndScreenshot) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--size", "360x640", "--screenshot", "shot.png", "--mute"}, o, error)) << error;
    EXPECT_EQ(o.size, glm::ivec2(360, 640));
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_EQ(o.frames, 1) << "a screenshot alone renders one frame";
    EXPECT_FALSE(o.audio);
    ASSERT_TRUE(Parse({"--frames", "600"}, o, error));
    EXPECT_EQ(o.frames, 600);
}

TEST(HordeArgs, ChoosesWhatTheWindowRuns) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(Parse({}, o, error));
    EXPECT_FALSE(o.demo) << "the game by default";
    EXPECT_EQ(o.preview, -1);
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.shadows.has_value()) << "the settings screen's choice";
    EXPECT_FALSE(o.stats);
    ASSERT_TRUE(
        Parse({"--level", "3", "--seed", "42", "--demo", "--preview", "1", "--shadows", "low", "--stats"}, o,
              error))
        << error;
    EXPECT_EQ(o.shadows, engine::render::ShadowQuality::Low);
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.demo);
    EXPECT_EQ(o.preview, 1);
}

TEST(HordeArgs, RefusesBadValuesWithAMessage) {
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "360"}, {"--size", "0x640"}, {"--size", "axb"}, {"--frames", "-3"},
        {"--frames"},      {"--bogus"},         {"--screenshot"},  {"--level", "-1"},
        {"--seed", "x"},   {"--preview", "a"},  {"--shadows"},     {"--shadows", "ultra"},
    };
    for (const auto& args : bad) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace

/*
 * Feeds command lines to ParseArgs through a helper that builds argc and argv from strings, then
 * checks the options filled in or the error text returned.
 */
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

TEST(HordeArgs, RefusesBadValuesWithAMessage) {
    // In order: no height, a zero width, letters for numbers, a negative count, a missing value,
    // an unknown option and another missing value.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "360"}, {"--size", "0x640"}, {"--size", "axb"}, {"--frames", "-3"},
        {"--frames"},      {"--bogus"},         {"--screenshot"},
    };
    for (const auto& args : bad) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace

#include "app/sim/SimOptions.h"

#include "app/ParseCommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using horde::sim::SimCommandLine;
using horde::sim::SimMode;

using Parsed = horde::testing::Parsed<SimCommandLine>;

Parsed Parse(std::vector<std::string> args) {
    return horde::testing::ParseCommandLine<SimCommandLine>(
        "horde-sim", std::move(args), [](int argc, const char* const* argv, SimCommandLine& cli) {
            return horde::sim::ParseSimCommandLine(argc, argv, "content", cli);
        });
}

TEST(SimOptions, ReadsARunsOptions) {
    Parsed p = Parse({});
    ASSERT_EQ(p.exit, -1) << p.err;
    EXPECT_EQ(p.options.mode, SimMode::Run);
    EXPECT_EQ(p.options.run.content, "content") << "the default content folder";
    EXPECT_EQ(p.options.run.level, 1);
    EXPECT_FALSE(p.options.run.bot);
    p = Parse({"--bot", "--level", "4", "--seed", "9", "--fps", "30", "--max-seconds", "12.5", "--ui",
               "--input-script", "s.txt", "--data", "d", "--replay", "r.json", "--content", "c"});
    ASSERT_EQ(p.exit, -1) << p.err;
    EXPECT_TRUE(p.options.run.bot) << "--bot without a value is the playing bot";
    EXPECT_EQ(p.options.run.level, 4);
    EXPECT_EQ(p.options.run.seed, 9u);
    EXPECT_DOUBLE_EQ(p.options.run.fps, 30.0);
    EXPECT_DOUBLE_EQ(p.options.run.maxSeconds, 12.5);
    EXPECT_TRUE(p.options.run.ui);
    EXPECT_EQ(p.options.run.inputScript, "s.txt");
    EXPECT_EQ(p.options.run.dataDir, "d");
    EXPECT_EQ(p.options.run.replay, "r.json");
    EXPECT_EQ(p.options.run.content, "c");
    EXPECT_FALSE(Parse({"--bot", "idle", "--seed", "3"}).options.run.bot)
        << "'idle' is the player who does nothing";
    EXPECT_TRUE(Parse({"--seed", "3", "--bot"}).options.run.bot);
}

TEST(SimOptions, EachModeReadsItsOwnOptions) {
    Parsed p =
        Parse({"--balance", "--runs", "3", "--bot", "idle", "--level", "2", "--jobs", "4", "--out", "o"});
    ASSERT_EQ(p.exit, -1) << p.err;
    EXPECT_EQ(p.options.mode, SimMode::Balance);
    EXPECT_EQ(p.options.balance.runs, 3);
    EXPECT_EQ(p.options.balance.bot, horde::sim::BotMode::Idle);
    EXPECT_EQ(p.options.balance.onlyLevel, 2);
    EXPECT_EQ(p.options.balance.jobs, 4);
    EXPECT_EQ(p.options.balance.outDir, "o");
    EXPECT_DOUBLE_EQ(p.options.balance.maxSeconds, 600.0) << "a balance game's own default";
    p = Parse({"--seed", "7", "--soak", "50", "--max-seconds", "15", "--fps", "10", "--fixed-step", "0.1",
               "--stuck-seconds", "30"});
    ASSERT_EQ(p.exit, -1) << p.err;
    EXPECT_EQ(p.options.mode, SimMode::Soak);
    EXPECT_EQ(p.options.soak.games, 50);
    EXPECT_EQ(p.options.soak.seed, 7u);
    EXPECT_DOUBLE_EQ(p.options.soak.fixedStep, 0.1);
    EXPECT_DOUBLE_EQ(p.options.soak.stuckSeconds, 30.0);
    EXPECT_EQ(p.options.soak.content, "content");
}

TEST(SimOptions, RefusesBadInputNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    const std::vector<Case> bad = {
        {{"--bogus"}, "--bogus"},
        {{"--level", "-1"}, "--level"},
        {{"--seed", "-1"}, "--seed"},
        {{"--fps", "nan"}, "--fps"},
        {{"--fps", "0.5"}, "--fps"},
        {{"--max-seconds", "0"}, "--max-seconds"},
        {{"--bot", "maybe"}, "--bot"},
        {{"--content"}, "--content"},
        {{"--balance", "--runs", "0"}, "--runs"},
        {{"--balance", "--jobs", "65"}, "--jobs"},
        {{"--balance", "--bot"}, "--bot"},
        {{"--balance", "--ui"}, "--ui"},
        {{"--soak"}, "--soak"},
        {{"--soak", "0"}, "--soak"},
        {{"--soak", "5", "--fixed-step", "1"}, "--fixed-step"},
        {{"--soak", "5", "--ui"}, "--ui"},
    };
    for (const Case& c : bad) {
        const Parsed p = Parse(c.args);
        EXPECT_EQ(p.exit, 2) << c.named;
        EXPECT_NE(p.err.find(c.named), std::string::npos) << "the message names " << c.named << ": " << p.err;
    }
}

TEST(SimOptions, EveryModeHasItsHelp) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"--balance", "--help"}, {"--soak", "--help"}}) {
        const Parsed p = Parse(args);
        EXPECT_EQ(p.exit, 0) << args[0];
        EXPECT_TRUE(p.err.empty()) << p.err;
        EXPECT_NE(p.out.find("--content DIR"), std::string::npos) << p.out;
    }
    EXPECT_NE(Parse({"--soak", "--help"}).out.find("--stuck-seconds"), std::string::npos);
    EXPECT_NE(Parse({"--balance", "-h"}).out.find("--runs N"), std::string::npos);
}

} // namespace

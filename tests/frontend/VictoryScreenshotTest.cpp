// A won level in the window under a virtual display (tests/data/scripts/victory_stars.txt: the
// first level, from a save past the tutorial): the victory screen shows the run's stars, lit as many as the
// save records for the level, and offers to collect the coins (shown only for a score above 0); collected,
// the coins in the save are the idle coins plus the run's score, and the run is the best of all levels.
#include "WindowShots.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace {

using horde::testing::Near;
using horde::testing::Picture;
using horde::testing::Rgb;

// Runs of at least `minRun` pixels of row `y` within [x0, x1) near `colour`.
int Runs(const Picture& png, int y, int x0, int x1, glm::ivec3 colour, int tolerance, int minRun) {
    int runs = 0, length = 0;
    for (int x = x0; x <= x1; ++x) {
        if (x < x1 && Near(png.At({x, y}), colour, tolerance)) {
            ++length;
            continue;
        }
        runs += length >= minRun ? 1 : 0;
        length = 0;
    }
    return runs;
}

TEST(HordeScreenshot, VictoryShowsTheRunsStarsAndPaysItsScore) {
    std::string why;
    if (!horde::testing::CanOpenWindow(why)) {
        GTEST_SKIP() << why;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("horde_victory_" + std::to_string(getpid()));
    std::string log;
    ASSERT_EQ(horde::testing::PlaySessionFromSave(
                  dir, std::string(HORDE_TEST_DATA_DIR) + "/scripts/victory_stars.txt",
                  std::string(HORDE_TEST_DATA_DIR) + "/save/level0_done_tutorial.json", log),
              0)
        << log;
    EXPECT_EQ(log.find("input script"), std::string::npos) << "the script played without a warning:\n" << log;

    std::ifstream in(dir / "data" / "savedData.json");
    const nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(save.is_discarded()) << "the save file is not JSON";
    ASSERT_GE(save["levelsData"].size(), 1u);
    const long long score = save["levelsData"][0].value("score", 0LL);
    const int stars = save["levelsData"][0].value("starsCount", 0);
    EXPECT_GT(score, 0) << "the level's best score";
    EXPECT_GE(stars, 1) << "a win earns a star";

    const Picture png(dir / "victory_stars.png");
    ASSERT_TRUE(png.loaded()) << log;
    // Collecting is offered only for coins to win.
    EXPECT_TRUE(Near(png.At({110, 500}), {51, 178, 76}, 8))
        << "the collect button: " << Rgb(png.At({110, 500}));
    // The stars stand on the stars bar (y 270), over its fill: lit gold or unlit dark, one per
    // threshold. The star sprite is shaded, lighter at its heart: hence the wide tolerances.
    const int lit = Runs(png, 270, 80, 290, {250, 170, 14}, 16, 5);
    const int unlit = Runs(png, 270, 80, 290, {74, 62, 26}, 18, 5);
    EXPECT_EQ(lit, stars) << "lit stars on the victory screen";
    EXPECT_EQ(lit + unlit, 3) << "stars on the victory screen";

    // The idle coins (the whole sum since the save's time 0 is capped) and the run's score; the
    // best of all levels (the main menu's) is this first win's.
    long long coins = -1;
    long long best = -1;
    const auto& keys = save["inventory"]["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        const int type = keys[i].value("type", -1);
        if (type == 0 || type == 10) {
            (type == 0 ? coins : best) = save["inventory"]["values"][i].get<long long>();
        }
    }
    EXPECT_GT(coins, score) << "the coins hold the collected score and the idle coins";
    EXPECT_EQ(best, score) << "the best score of all levels";
    std::filesystem::remove_all(dir);
}

} // namespace

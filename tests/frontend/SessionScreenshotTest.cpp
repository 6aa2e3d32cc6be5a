// A returning player's session in the window under a virtual display: the main menu, level 1
// started from Play with zombies coming, the loot choice, the victory and back to the menu.
// Each screenshot the script takes shows its screen's key elements at their places, and each
// place holds that colour on no other screen.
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

// The count of one inventory key of a save file; -1 when absent.
long long SavedCount(const nlohmann::json& save, int type, const std::string& id) {
    const auto& keys = save["inventory"]["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].value("type", -1) == type && keys[i].value("id", "") == id) {
            return save["inventory"]["values"][i].get<long long>();
        }
    }
    return -1;
}

TEST(HordeScreenshot, ScriptedSessionShowsEachScreen) {
    std::string why;
    if (!horde::testing::CanOpenWindow(why)) {
        GTEST_SKIP() << why;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("horde_session_" + std::to_string(getpid()));
    // Past the tutorial, so the menu waits for Play instead of starting the tutorial's level.
    std::string log;
    ASSERT_EQ(horde::testing::PlaySessionFromSave(
                  dir, std::string(HORDE_TEST_DATA_DIR) + "/scripts/returning_session.txt",
                  std::string(HORDE_TEST_DATA_DIR) + "/save/tutorial_done.json", log),
              0)
        << log;
    EXPECT_EQ(log.find("input script"), std::string::npos) << "the script played without a warning:\n" << log;

    struct Place {
        const char* file;
        glm::ivec2 at;
        glm::ivec3 colour;
        const char* what;
    };
    const Place places[] = {
        {"menu.png", {100, 570}, {51, 178, 76}, "the main menu's Play button"},
        {"menu.png", {20, 620}, {18, 23, 31}, "the main menu's backdrop"},
        {"hud.png", {314, 14}, {89, 94, 107}, "the in-game screen's pause button"},
        {"loot.png", {130, 425}, {242, 158, 31}, "the first offer's take button"},
        {"loot.png", {125, 485}, {89, 94, 107}, "the loot screen's skip button"},
        {"victory.png", {110, 500}, {51, 178, 76}, "the victory screen's collect-and-continue button"},
        {"victory.png",
         {110, 320},
         {254, 228, 138},
         "the star on the coin of the victory screen's coins panel"},
    };
    const char* files[] = {"menu.png", "hud.png", "loot.png", "victory.png"};
    for (const char* file : files) {
        const Picture png(dir / file);
        ASSERT_TRUE(png.loaded()) << "no PNG " << file << "\n" << log;
        ASSERT_EQ(png.size(), glm::ivec2(360, 640)) << file;
        for (const Place& p : places) {
            const glm::ivec3 c = png.At(p.at);
            if (std::string(p.file) == file) {
                EXPECT_TRUE(Near(c, p.colour, 8))
                    << file << ": " << p.what << " at " << p.at.x << "," << p.at.y << " is " << Rgb(c);
            } else {
                EXPECT_FALSE(Near(c, p.colour, 8))
                    << file << " shows " << p.what << " of " << p.file << " at " << p.at.x << "," << p.at.y;
            }
        }
        // Every sprite is found: the weapon's icon, the slots, the offers' and upgrades' icons.
        EXPECT_EQ(horde::testing::CountNear(png, horde::testing::kPlaceholderMagenta, 10), 0)
            << file << " draws a missing sprite's placeholder";
    }
    // The in-game picture is taken while zombies come: their skin between the section strip
    // and the weapon; the loot and victory screens are taken with the wave over.
    EXPECT_GT(horde::testing::ZombiePixels(Picture(dir / "hud.png"), 150, 400), 100)
        << "no zombie in sight on the in-game screen";

    // Back at the menu the win and the upgrade bought are saved, the tutorial still over.
    std::ifstream in(dir / "data" / "savedData.json");
    const nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(save.is_discarded()) << "the save file is not JSON";
    EXPECT_EQ(SavedCount(save, 11, ""), 2) << "the player level after winning level 1";
    EXPECT_EQ(SavedCount(save, 20, "idle_income"), 1) << "the upgrade bought at the menu";
    EXPECT_TRUE(save["tutoData"].value("ended", false));
    std::filesystem::remove_all(dir);
}

} // namespace

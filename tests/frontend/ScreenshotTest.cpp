// Runs the window on the demo scene under a virtual X display and checks the picture.
#include "WindowShots.h"
#include "app/horde/DemoScene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

using horde::testing::OnPath;

struct Png {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    ~Png() { stbi_image_free(px); }
    glm::ivec3 At(int x, int y) const {
        const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    const glm::ivec3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

bool CanRun() {
    if (std::string why; !horde::testing::CanOpenWindow(why)) {
        std::printf("xvfb-run is not installed and no display is set: screenshot test not run "
                    "(scripts/deps installs xvfb)\n");
        return false;
    }
    return true;
}

// Runs the window at 360x640 (20 frames unless `extra` says otherwise) and returns its exit status; its
// output goes to `log`.
int RunHorde(const std::filesystem::path& shot, const std::string& extra, std::string& log) {
    // The sanitizer build of the window shares the display libraries' leaks; they are not ours.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 ";
    if (OnPath("xvfb-run")) {
        cmd += "xvfb-run -a -s '-screen 0 1280x1400x24' ";
    }
    cmd += std::string("'") + HORDE_APP_PATH + "' --size 360x640 --mute --screenshot '" + shot.string() +
           "' " + (extra.find("--frames") == std::string::npos ? "--frames 20 " : "") + extra + " 2>&1";
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) {
        return -1;
    }
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) {
        log += buf;
    }
    return pclose(out);
}

std::filesystem::path ShotPath(const char* tag) {
    return std::filesystem::temp_directory_path() /
           ("horde_shot_" + std::string(tag) + "_" + std::to_string(getpid()) + ".png");
}

TEST(HordeScreenshot, DemoSceneShowsThePanelOverALitScene) {
    if (!CanRun()) {
        return;
    }
    const auto shot = ShotPath("demo");
    std::filesystem::remove(shot);
    std::string log;
    ASSERT_EQ(RunHorde(shot, "--demo", log), 0) << log;

    Png png;
    int n = 0;
    png.px = stbi_load(shot.string().c_str(), &png.w, &png.h, &n, 4);
    ASSERT_NE(png.px, nullptr) << "no PNG at " << shot;
    EXPECT_EQ(png.w, 360);
    EXPECT_EQ(png.h, 640);
    if (png.w != 360 || png.h != 640) {
        return;
    }

    // The 720x1280 canvas is drawn at half scale: the panel spans x 30..330, y 20..150 (from the
    // top). Corners of the panel are clear of its text and button.
    const glm::ivec3 panel = glm::ivec3(glm::round(glm::vec3(horde::app::kDemoPanelColor) * 255.0f));
    const int top = static_cast<int>(horde::app::kDemoPanelTop / 2);
    const int left = 180 - static_cast<int>(horde::app::kDemoPanelSize.x / 4);
    const int bottom = top + static_cast<int>(horde::app::kDemoPanelSize.y / 2);
    for (glm::ivec2 p : {glm::ivec2(left + 6, top + 6), glm::ivec2(359 - left - 6, top + 6),
                         glm::ivec2(left + 6, bottom - 6), glm::ivec2(359 - left - 6, bottom - 6)}) {
        EXPECT_TRUE(Near(png.At(p.x, p.y), panel, 3)) << "panel colour at " << p.x << "," << p.y;
    }
    EXPECT_FALSE(Near(png.At(left - 6, top + 20), panel, 30)) << "nothing of the panel left of it";

    // The scene below the panel: the floor and boxes, not just the clear colour, and the red box.
    const glm::ivec3 clear{48, 77, 120};
    int notClear = 0, red = 0, total = 0;
    for (int y = 330; y < 640; y += 3) {
        for (int x = 0; x < 360; x += 3) {
            const glm::ivec3 c = png.At(x, y);
            ++total;
            notClear += Near(c, clear, 12) ? 0 : 1;
            red += (c.r > 120 && c.g < 70 && c.b < 70) ? 1 : 0;
        }
    }
    EXPECT_GT(notClear, total * 9 / 10) << "the floor covers the lower half";
    EXPECT_GT(red, 50) << "the red box is in view";
    int bright = 0;
    for (int x = 0; x < 360; x += 4) {
        const glm::ivec3 c = png.At(x, 620);
        bright += (c.r + c.g + c.b) / 3 > 60 ? 1 : 0;
    }
    EXPECT_GT(bright, 80) << "the floor in front of the camera is lit";
    std::filesystem::remove(shot);
}

TEST(HordeScreenshot, MissingFontAndTextureAreReportedAndDrawnWithFallbacks) {
    if (!CanRun()) {
        return;
    }
    const auto shot = ShotPath("fallbacks");
    const auto emptyContent =
        std::filesystem::temp_directory_path() / ("horde_empty_" + std::to_string(getpid()));
    std::filesystem::create_directories(emptyContent);
    std::filesystem::remove(shot);
    std::string log;
    ASSERT_EQ(RunHorde(shot, "--demo --font no-such-font.ttf --content '" + emptyContent.string() + "'", log),
              0)
        << log;
    EXPECT_NE(log.find("Font 'no-such-font.ttf' could not be read"), std::string::npos) << log;
    EXPECT_NE(log.find("Texture 'floor_tiles' could not be loaded"), std::string::npos) << log;
    Png png;
    int n = 0;
    png.px = stbi_load(shot.string().c_str(), &png.w, &png.h, &n, 4);
    ASSERT_NE(png.px, nullptr);
    ASSERT_EQ(png.w, 360);
    // The title line across the top of the panel holds white text pixels from the built-in font.
    int white = 0;
    for (int y = 22; y < 60; ++y) {
        for (int x = 40; x < 320; ++x) {
            const glm::ivec3 c = png.At(x, y);
            white += (c.r > 200 && c.g > 200 && c.b > 200) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 40) << "the title is drawn";
    // The floor without its texture is tinted magenta: red and blue well above green.
    const glm::ivec3 floor = png.At(180, 620);
    EXPECT_GT(floor.r, floor.g + 20);
    EXPECT_GT(floor.b, floor.g + 20);
    std::filesystem::remove(shot);
    std::filesystem::remove_all(emptyContent);
}

// The game itself, played at once with --level: the in-game screen over the level while
// zombies come, then the loot screen that waits for the player's choice at the end of the first
// wave. The waves end on kills: the script hands the look to the bot, whose fire clears them.
TEST(HordeScreenshot, GameShowsTheHudThenTheLootScreen) {
    if (!CanRun()) {
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("horde_level_run_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // The game's recording goes to the test's own data folder.
    std::filesystem::create_directories(dir / "data");
    std::string log;
    ASSERT_EQ(
        horde::testing::RunWindow(dir,
                                  "--size 360x640 --mute --level 1 --seed 3 --data data --input-script '" +
                                      std::string(HORDE_TEST_DATA_DIR) + "/scripts/level_hud_loot.txt'",
                                  log),
        0)
        << log;
    EXPECT_EQ(log.find("input script"), std::string::npos) << "the script played without a warning:\n" << log;
    struct Place {
        const char* file;
        glm::ivec2 at;
        glm::ivec3 colour;
        const char* what;
    } places[] = {
        {"hud.png", {314, 14}, {89, 94, 107}, "the pause button of the in-game screen"},
        {"loot.png", {130, 425}, {242, 158, 31}, "the take button of the loot screen's first offer"},
        {"loot.png", {125, 485}, {89, 94, 107}, "the loot screen's skip button"},
    };
    // Each place shows its colour in its own picture only: the loot screen dims the game's buttons.
    for (const char* file : {"hud.png", "loot.png"}) {
        const horde::testing::Picture png(dir / file);
        ASSERT_TRUE(png.loaded()) << "no PNG " << file << "\n" << log;
        ASSERT_EQ(png.size(), glm::ivec2(360, 640));
        for (const Place& p : places) {
            const glm::ivec3 c = png.At(p.at);
            EXPECT_EQ(horde::testing::Near(c, p.colour, 8), std::string(p.file) == file)
                << file << ": " << p.what << " of " << p.file << " at " << p.at.x << "," << p.at.y << " is "
                << horde::testing::Rgb(c);
        }
        // Every sprite is found: the weapon's icon, the slots, the offers' item icons.
        EXPECT_EQ(horde::testing::CountNear(png, horde::testing::kPlaceholderMagenta, 10), 0)
            << file << " draws a missing sprite's placeholder";
    }
    // The dressed low-poly zombies stand small at the far end of the street in this picture.
    EXPECT_GT(horde::testing::ZombiePixels(horde::testing::Picture(dir / "hud.png"), 150, 400), 50)
        << "no zombie in sight on the in-game screen";
    std::filesystem::remove_all(dir);
}

// `horde --merge-board`: the board shows its sample tokens on the circle.
TEST(HordeScreenshot, MergeBoardShowsItsTokensOnTheCircle) {
    if (std::string why; !horde::testing::CanOpenWindow(why)) {
        std::printf("no virtual display: merge board screenshot not taken\n");
        return;
    }
    const auto shot =
        std::filesystem::temp_directory_path() / ("horde_shot_merge_" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(shot);
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 ";
    if (OnPath("xvfb-run")) {
        cmd += "xvfb-run -a -s '-screen 0 1280x1400x24' ";
    }
    cmd += std::string("'") + HORDE_APP_PATH +
           "' --merge-board --size 360x640 --frames 90 --mute --screenshot '" + shot.string() + "' 2>&1";
    std::string log;
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) {
        log += buf;
    }
    ASSERT_EQ(pclose(out), 0) << log;
    EXPECT_EQ(log.find("could not be loaded"), std::string::npos) << log;

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(w, 360);
    ASSERT_EQ(h, 640);
    // Eight tokens, 45 degrees apart, 115 px around the centre (180, 352 from the top): each
    // shows its gold backdrop near its place.
    int found = 0;
    for (int i = 0; i < 8; ++i) {
        const double a = i * 45.0 * 3.14159265358979 / 180.0;
        const int cx = 180 + static_cast<int>(115.0 * std::cos(a));
        const int cy = 352 - static_cast<int>(115.0 * std::sin(a));
        bool gold = false;
        for (int y = cy - 20; y <= cy + 20 && !gold; ++y) {
            for (int x = cx - 20; x <= cx + 20 && !gold; ++x) {
                const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
                gold = std::abs(p[0] - 242) < 20 && std::abs(p[1] - 199) < 20 && std::abs(p[2] - 64) < 25;
            }
        }
        found += gold ? 1 : 0;
    }
    stbi_image_free(px);
    std::filesystem::remove(shot);
    EXPECT_EQ(found, 8);
}

} // namespace

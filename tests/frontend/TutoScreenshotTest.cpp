// Plays the tutorial's first-run script in the window under a virtual X display, on a fresh data
// folder, and checks the screenshot it takes during the first step: the message panel and the
// tap hand are on screen where the step puts them.
#include "WindowShots.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

using horde::testing::OnPath;

// Mean colour of the 9x9 pixels around (x, y) (top-left origin).
glm::vec3 MeanAround(const unsigned char* px, int w, int h, int x, int y) {
    glm::dvec3 sum{0.0};
    int n = 0;
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const int cx = std::clamp(x + dx, 0, w - 1);
            const int cy = std::clamp(y + dy, 0, h - 1);
            const unsigned char* p = px + (static_cast<size_t>(cy) * w + cx) * 4;
            sum += glm::dvec3(p[0], p[1], p[2]);
            ++n;
        }
    }
    return glm::vec3(sum / static_cast<double>(n));
}

TEST(HordeScreenshot, TutorialFirstStepShowsItsMessageAndTapHand) {
    if (std::string why; !horde::testing::CanOpenWindow(why)) {
        GTEST_SKIP() << why;
    }
    const auto work = std::filesystem::temp_directory_path() / ("horde_tuto_" + std::to_string(getpid()));
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work / "data");
    // The script names its screenshot relative to the working folder; the window stops soon
    // after it, during the first steps.
    std::string cmd = "cd '" + work.string() + "' && ASAN_OPTIONS=detect_leaks=0 ";
    if (OnPath("xvfb-run")) {
        cmd += "xvfb-run -a -s '-screen 0 1280x1400x24' ";
    }
    cmd += std::string("'") + HORDE_APP_PATH +
           "' --size 360x640 --mute --seed 1 --frames 400 --input-script '" + HORDE_TEST_DATA_DIR +
           "/scripts/tuto_first_run.txt' --data '" + (work / "data").string() + "' 2>&1";
    std::string log;
    if (FILE* out = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, out)) {
            log += buf;
        }
        pclose(out);
    }
    const std::string shot = (work / "tuto_move.png").string();
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << "no screenshot written:\n" << log;
    ASSERT_EQ(w, 360);
    ASSERT_EQ(h, 640);
    // The script's reference screen is 720x1280, drawn at half size; the step places the message
    // (-160, 285) from the middle and the tap hand at (-180, -155) from it.
    const glm::vec3 panel = MeanAround(px, w, h, 180 - 80, 640 / 2 - 285 / 2);
    const glm::vec3 hand = MeanAround(px, w, h, 180 - 90, 640 / 2 + 155 / 2);
    stbi_image_free(px);
    std::filesystem::remove_all(work);
    EXPECT_GT(panel.b, panel.r + 40.0f) << "the message panel is deep blue";
    EXPECT_GT(panel.b, panel.g + 30.0f) << "the message panel is deep blue";
    EXPECT_GT(hand.r, 170.0f) << "the tap hand is amber";
    EXPECT_GT(hand.g, 130.0f) << "the tap hand is amber";
    EXPECT_LT(hand.b, 140.0f) << "the tap hand is amber";
}

} // namespace

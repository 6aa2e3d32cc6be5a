// Runs the window on two levels of the content whose ambiances differ (a day street, a night
// yard) under a virtual X display and checks that the pictures differ in colour as authored.
#include "WindowShots.h"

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

// Mean colour (0..255) of the rows [y0, y1) of the screenshot of `level`; negative on failure.
struct Shot {
    glm::vec3 sky{-1.0f};
    glm::vec3 ground{-1.0f};
    std::string log;
};

Shot Take(int level) {
    Shot s;
    const auto path = std::filesystem::temp_directory_path() /
                      ("horde_level_" + std::to_string(level) + "_" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(path);
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 ";
    if (OnPath("xvfb-run")) {
        cmd += "xvfb-run -a -s '-screen 0 1280x1400x24' ";
    }
    cmd += std::string("'") + HORDE_APP_PATH + "' --preview " + std::to_string(level) +
           " --size 180x320 --frames 5 --mute --screenshot '" + path.string() + "' 2>&1";
    if (FILE* out = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, out)) {
            s.log += buf;
        }
        pclose(out);
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    if (px == nullptr) {
        return s;
    }
    auto mean = [&](int y0, int y1) {
        glm::dvec3 sum{0.0};
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
                sum += glm::dvec3(p[0], p[1], p[2]);
            }
        }
        return glm::vec3(sum / static_cast<double>((y1 - y0) * w));
    };
    s.sky = mean(0, h / 4);
    s.ground = mean(h * 3 / 4, h);
    stbi_image_free(px);
    std::filesystem::remove(path);
    return s;
}

float Brightness(glm::vec3 c) {
    return (c.r + c.g + c.b) / 3.0f;
}

TEST(HordeScreenshot, TwoLevelsShowTheirAmbiancesColours) {
    if (std::string why; !horde::testing::CanOpenWindow(why)) {
        std::printf("xvfb-run is not installed and no display is set: screenshot test not run\n");
        return;
    }
    const Shot day = Take(0);   // day street
    const Shot night = Take(4); // night yard: ambiances change every fourth level
    ASSERT_GE(day.sky.r, 0.0f) << day.log;
    ASSERT_GE(night.sky.r, 0.0f) << night.log;
    EXPECT_GT(Brightness(day.sky), Brightness(night.sky) + 80.0f) << "a bright day sky against a night sky";
    EXPECT_GT(Brightness(day.ground), Brightness(night.ground) + 40.0f) << "lit ground against dark ground";
    EXPECT_GT(day.sky.b, day.sky.r) << "the day fog is pale blue";
    EXPECT_GT(night.sky.b, night.sky.r + 10.0f) << "the night fog is deep blue";
    EXPECT_EQ(day.log.find("[error]"), std::string::npos) << day.log;
}

} // namespace

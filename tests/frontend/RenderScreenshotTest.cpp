// The renderer checked by the pixels of the window's screenshots, on the shipped content: the
// sun's shadows at the zombies' feet, the sky's gradient, no seam down the middle while the
// bot plays, and a picture from both the HDR path and its LDR fallback.
#include "WindowShots.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using horde::testing::IsZombieColour;
using horde::testing::Luminance;
using horde::testing::Picture;
using horde::testing::RunWindow;

namespace fs = std::filesystem;

fs::path Folder(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("horde_render_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    return dir;
}

// Level 1 played by the bot for 6.5 s at 360x640 (past the idle hint's 6 s), the last frame kept as shot.png;
// the game is the same frame for frame whatever the shadows, so two runs differ only by them.
Picture PlayLevelOne(const fs::path& dir, const std::string& shadows, std::string& log) {
    std::ofstream(dir / "bot.txt") << "bot on\nwait 6.5\nscreenshot shot.png\nquit\n";
    RunWindow(dir,
              "--level 1 --seed 3 --size 360x640 --mute --frames 2000 --data data --shadows " + shadows +
                  " --input-script bot.txt",
              log);
    return Picture(dir / "shot.png");
}

Picture Preview(const fs::path& dir, std::string& log, const std::string& env = {}) {
    RunWindow(dir, "--preview 1 --size 360x640 --mute --frames 5 --screenshot shot.png", log, env);
    return Picture(dir / "shot.png");
}

// Mean colour of row y, over its middle half when `middle` (away from the vignette).
glm::vec3 RowMean(const Picture& p, int y, bool middle = false) {
    const int from = middle ? p.size().x / 4 : 0, to = middle ? p.size().x * 3 / 4 : p.size().x;
    glm::vec3 sum(0.0f);
    for (int x = from; x < to; ++x) {
        sum += glm::vec3(p.At({x, y}));
    }
    return sum / static_cast<float>(to - from);
}

class HordeRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string why; !horde::testing::CanOpenWindow(why)) {
            GTEST_SKIP() << why;
        }
    }
};

TEST_F(HordeRender, TheSunsShadowsFallAtTheZombiesFeetAndNoSeamSplitsThePicture) {
    const fs::path dir = Folder("shadows");
    std::string logOn, logOff;
    const Picture on = PlayLevelOne(dir, "high", logOn);
    fs::rename(dir / "shot.png", dir / "on.png");
    fs::remove_all(dir / "data");
    const Picture off = PlayLevelOne(dir, "off", logOff);
    ASSERT_TRUE(on.loaded()) << logOn;
    ASSERT_TRUE(off.loaded()) << logOff;
    ASSERT_EQ(on.size(), off.size());
    const glm::ivec2 size = on.size();

    // Where the shadows fall: pixels the shadows darken. The rest of the picture is untouched.
    std::vector<char> shade(static_cast<size_t>(size.x * size.y), 0);
    int shaded = 0, same = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const float d = Luminance(off.At({x, y})) - Luminance(on.At({x, y}));
            shade[static_cast<size_t>(y * size.x + x)] = d > 12.0f ? 1 : 0;
            shaded += d > 12.0f ? 1 : 0;
            same += std::abs(d) < 3.0f ? 1 : 0;
        }
    }
    EXPECT_GT(shaded, 200) << "shadows on the ground";
    EXPECT_GT(same, size.x * size.y * 7 / 10) << "the lit picture is the same with and without shadows";

    // Next to a zombie's feet: below a zombie's skin or shirt, the shadowed ground is darker
    // than the lit ground beside it.
    double shadowSum = 0.0, litSum = 0.0;
    int shadowCount = 0, litCount = 0;
    for (int y = 0; y < size.y - 40; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (!IsZombieColour(off.At({x, y}))) {
                continue;
            }
            // The ground within 40 rows below and 12 columns either side of this zombie pixel.
            for (int dy = 4; dy < 40; dy += 2) {
                for (int dx = -12; dx <= 12; dx += 3) {
                    const glm::ivec2 p(x + dx, y + dy);
                    if (p.x < 0 || p.x >= size.x || IsZombieColour(off.At(p))) {
                        continue;
                    }
                    const float l = Luminance(on.At(p));
                    if (shade[static_cast<size_t>(p.y * size.x + p.x)]) {
                        shadowSum += l;
                        ++shadowCount;
                    } else if (std::abs(Luminance(off.At(p)) - l) < 3.0f) {
                        litSum += l;
                        ++litCount;
                    }
                }
            }
        }
    }
    ASSERT_GT(shadowCount, 20) << "no shadow next to any zombie";
    ASSERT_GT(litCount, 20);
    EXPECT_LT(shadowSum / shadowCount, litSum / litCount - 15.0) << "shadow darker than the lit floor";

    // No seam: row by row, the columns either side of the middle differ by what they show (the
    // weapon, a zombie), not by a veil over one half: the typical row shows no step.
    const int mid = size.x / 2;
    std::vector<float> jumps;
    for (int y = 0; y < size.y; ++y) {
        jumps.push_back(Luminance(on.At({mid - 3, y})) - Luminance(on.At({mid + 2, y})));
    }
    std::nth_element(jumps.begin(), jumps.begin() + static_cast<std::ptrdiff_t>(jumps.size() / 2),
                     jumps.end());
    EXPECT_LT(std::abs(jumps[jumps.size() / 2]), 2.0f) << "the left half is drawn lighter than the right";
    fs::remove_all(dir);
}

TEST_F(HordeRender, TheSkyIsAGradientDownToTheFogAndBothPathsDrawIt) {
    const fs::path dir = Folder("sky");
    std::string hdrLog, ldrLog;
    const Picture hdr = Preview(dir, hdrLog);
    fs::rename(dir / "shot.png", dir / "hdr.png");
    // A context without float targets and a driver refusing the shadow map: each said once.
    const Picture ldr = Preview(dir, ldrLog, "HORDE_FORCE_LDR=1 HORDE_FAIL_SHADOW_MAP=1");
    ASSERT_TRUE(hdr.loaded()) << hdrLog;
    ASSERT_TRUE(ldr.loaded()) << ldrLog;
    for (const char* renderer : {"Shader", "Texture", "Mesh", "render target", "Shadow map", "[error]"}) {
        EXPECT_EQ(hdrLog.find(renderer), std::string::npos) << hdrLog;
    }
    auto count = [](const std::string& log, const std::string& what) {
        size_t n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count(ldrLog, "No float render targets"), 1u) << ldrLog;
    EXPECT_EQ(count(ldrLog, "could not be allocated: shadows are off"), 1u) << ldrLog;

    for (const Picture* p : {&hdr, &ldr}) {
        // The day sky: a deeper blue overhead, paler row after row down to the horizon, where it
        // meets the fog's pale blue (0.62, 0.75, 0.9).
        const glm::vec3 top = RowMean(*p, 2);
        const glm::vec3 low = RowMean(*p, p->size().y / 4);
        EXPECT_GT(top.b, top.r + 40.0f) << "blue overhead";
        EXPECT_GT(Luminance(glm::ivec3(low)), Luminance(glm::ivec3(top)) + 15.0f)
            << "paler towards the horizon";
        int darker = 0;
        for (int y = 4; y <= p->size().y / 4; y += 4) {
            darker += Luminance(glm::ivec3(RowMean(*p, y))) + 1.0f < Luminance(glm::ivec3(RowMean(*p, y - 4)))
                          ? 1
                          : 0;
        }
        EXPECT_EQ(darker, 0) << "a smooth gradient, no band going back";
        EXPECT_NEAR(low.b, 0.9f * 255.0f, 30.0f);
        EXPECT_NEAR(low.g, 0.75f * 255.0f, 30.0f);
    }
    // Both paths draw the same scene: the same colours within what FXAA and vignette change.
    for (int y : {hdr.size().y / 8, hdr.size().y / 2, hdr.size().y * 3 / 4}) {
        EXPECT_LT(glm::length(RowMean(hdr, y, true) - RowMean(ldr, y, true)), 20.0f) << "row " << y;
    }
    fs::remove_all(dir);
}

} // namespace

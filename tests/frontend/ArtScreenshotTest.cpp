// The art a player sees: no placeholder magenta on any screen of a session through the menus,
// a fight and the end screens, and no shipped sprite that is one flat colour.
#include "WindowShots.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using horde::testing::Picture;

// The opaque pixels' colours of a PNG: how many differ from the most common one by more than
// `apart` in some channel, over all opaque pixels. 0 for a flat colour (whatever its alpha).
double ShareAwayFromMainColour(const std::filesystem::path& file, int apart, int& opaque) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    opaque = 0;
    if (px == nullptr) {
        return 0.0;
    }
    std::vector<glm::ivec3> colours;
    for (int i = 0; i < w * h; ++i) {
        if (px[i * 4 + 3] >= 128) {
            colours.emplace_back(px[i * 4], px[i * 4 + 1], px[i * 4 + 2]);
        }
    }
    stbi_image_free(px);
    opaque = static_cast<int>(colours.size());
    if (colours.empty()) {
        return 0.0;
    }
    // The main colour: the median of each channel stands for the bulk of the fill.
    glm::ivec3 main;
    for (int c = 0; c < 3; ++c) {
        std::vector<int> v;
        for (const auto& col : colours) {
            v.push_back(col[c]);
        }
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        main[c] = v[v.size() / 2];
    }
    const auto away = std::count_if(colours.begin(), colours.end(), [&](const glm::ivec3& col) {
        const glm::ivec3 d = glm::abs(col - main);
        return std::max({d.x, d.y, d.z}) > apart;
    });
    return static_cast<double>(away) / static_cast<double>(colours.size());
}

TEST(ShippedSprites, NoneIsASingleFlatColour) {
    const std::filesystem::path dir = std::filesystem::path(HORDE_CONTENT_DIR) / "sprites";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        ++checked;
        int opaque = 0;
        const double share = ShareAwayFromMainColour(entry.path(), 24, opaque);
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_GT(opaque, 0) << "nothing drawn";
        // An outline, a shade or a second part: at least a twentieth of what is drawn.
        EXPECT_GE(share, 0.05) << "drawn in one flat colour";
    }
    EXPECT_GT(checked, 40) << "the icons of scripts/gen_ui_icons.py";
}

TEST(HordeScreenshot, NoScreenOfASessionShowsThePlaceholderMagenta) {
    std::string why;
    if (!horde::testing::CanOpenWindow(why)) {
        GTEST_SKIP() << why;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("horde_art_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::copy_file(std::string(HORDE_TEST_DATA_DIR) + "/save/tutorial_done.json",
                               dir / "data" / "savedData.json");
    std::string log;
    ASSERT_EQ(horde::testing::RunWindow(dir,
                                        "--size 360x640 --mute --seed 5 --data data --input-script '" +
                                            std::string(HORDE_TEST_DATA_DIR) + "/scripts/art_session.txt'",
                                        log),
              0)
        << log;
    EXPECT_EQ(log.find("input script"), std::string::npos) << "the script played without a warning:\n" << log;
    EXPECT_EQ(log.find("could not be loaded"), std::string::npos) << "a sprite or texture is missing:\n"
                                                                  << log;
    for (const char* file :
         {"menu.png", "settings.png", "combat.png", "throw.png", "loot.png", "gameover.png"}) {
        const Picture png(dir / file);
        ASSERT_TRUE(png.loaded()) << "no PNG " << file << "\n" << log;
        EXPECT_EQ(horde::testing::CountNear(png, horde::testing::kPlaceholderMagenta, 10), 0)
            << file << " draws a placeholder";
    }
    // The fight is seen: zombies between the section strip and the weapon.
    EXPECT_GT(horde::testing::ZombiePixels(Picture(dir / "combat.png"), 150, 450), 100);
    std::filesystem::remove_all(dir);
}

} // namespace

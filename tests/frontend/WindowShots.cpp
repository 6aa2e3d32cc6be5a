#include "WindowShots.h"

#include <cstdio>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace horde::testing {

bool OnPath(const char* tool) {
    // `tool` goes into the shell line as it stands, so pass a bare command name. `command -v`
    // exits with 0 only when the shell finds it.
    const std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

bool CanOpenWindow(std::string& why) {
    if (OnPath("xvfb-run") || std::getenv("DISPLAY") != nullptr) {
        return true;
    }
    why = "xvfb-run is not installed and no display is set (scripts/deps installs xvfb)";
    return false;
}

int RunWindow(const std::filesystem::path& dir, const std::string& args, std::string& log,
              const std::string& env) {
    // The sanitizer build of the window shares the display libraries' leaks; they are not ours.
    std::string cmd = "cd '" + dir.string() + "' && ASAN_OPTIONS=detect_leaks=0 " + env + " ";
    if (OnPath("xvfb-run")) {
        cmd += "xvfb-run -a -s '-screen 0 1280x1400x24' ";
    }
    cmd += std::string("'") + HORDE_APP_PATH + "' " + args + " 2>&1";
    FILE* out = popen(cmd.c_str(), "r");
    if (out == nullptr) {
        return -1;
    }
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) {
        log += buf;
    }
    return pclose(out);
}

int PlaySessionFromSave(const std::filesystem::path& dir, const std::string& script, const std::string& save,
                        std::string& log) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::copy_file(save, dir / "data" / "savedData.json");
    return RunWindow(dir, "--size 360x640 --mute --seed 3 --data data --input-script '" + script + "'", log);
}

Picture::Picture(const std::filesystem::path& file) {
    int w = 0, h = 0, n = 0;
    // The last argument forces three channels whatever the file holds; `n` receives the file's own
    // count and is not used.
    unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    if (px == nullptr) {
        // size_ stays {0, 0}, which is what makes loaded() false and every At() black.
        return;
    }
    rgb_.assign(px, px + static_cast<size_t>(w) * h * 3);
    stbi_image_free(px);
    size_ = {w, h};
}

glm::ivec3 Picture::At(glm::ivec2 p) const {
    if (p.x < 0 || p.y < 0 || p.x >= size_.x || p.y >= size_.y) {
        return glm::ivec3(0);
    }
    // Rows lie one after another, three bytes a pixel: at width 360, (10, 2) starts at byte (2 *
    // 360 + 10) * 3 = 2190.
    const unsigned char* c = rgb_.data() + (static_cast<size_t>(p.y) * size_.x + p.x) * 3;
    return {c[0], c[1], c[2]};
}

bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    const glm::ivec3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

std::string Rgb(glm::ivec3 c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}

int CountNear(const Picture& picture, glm::ivec3 colour, int tolerance) {
    int count = 0;
    for (int y = 0; y < picture.size().y; ++y) {
        for (int x = 0; x < picture.size().x; ++x) {
            count += Near(picture.At({x, y}), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

bool IsZombieColour(glm::ivec3 colour) {
    const glm::vec3 c(colour);
    // Skin (0.55, 0.68, 0.5): green over red over blue in those proportions.
    const bool skin = c.g > 60.0f && c.g > c.r && c.r > c.b && c.r >= 0.72f * c.g && c.r <= 0.92f * c.g &&
                      c.b >= 0.62f * c.g && c.b <= 0.85f * c.g;
    // Shirt (0.55, 0.2, 0.2): red with a third of it in green and blue.
    const bool shirt =
        c.r > 90.0f && c.g >= 0.25f * c.r && c.g <= 0.45f * c.r && c.b >= 0.25f * c.r && c.b <= 0.45f * c.r;
    return skin || shirt;
}

int ZombiePixels(const Picture& picture, int y0, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < picture.size().x; ++x) {
            count += IsZombieColour(picture.At({x, y})) ? 1 : 0;
        }
    }
    return count;
}

float Luminance(glm::ivec3 c) {
    return 0.299f * static_cast<float>(c.x) + 0.587f * static_cast<float>(c.y) +
           0.114f * static_cast<float>(c.z);
}

} // namespace horde::testing

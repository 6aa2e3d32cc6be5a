#pragma once
// Helpers of the window's screenshot tests: run `horde` under a virtual X display, read the
// PNGs it writes, and compare colours at places of the 360x640 pictures (the 720x1280
// reference canvas at half scale, y from the top).
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace horde::testing {

// True when `tool` is a command on the PATH.
bool OnPath(const char* tool);

// True when a window can open: xvfb-run is installed or a display is set. Otherwise false,
// with the reason in `why`.
bool CanOpenWindow(std::string& why);

// Runs the window with `args` (already quoted where needed) in the folder `dir`, under
// xvfb-run when it is installed, with the environment settings `env` ("NAME=value ..."); its
// output goes to `log`. The exit status, -1 when it could not be started.
int RunWindow(const std::filesystem::path& dir, const std::string& args, std::string& log,
              const std::string& env = {});

// Plays the input script `script` in the window (360x640, muted, seed 3) from the new folder
// `dir`, whose data folder starts from the save file `save`: the returning player's sessions.
// The window's exit status; its output goes to `log`.
int PlaySessionFromSave(const std::filesystem::path& dir, const std::string& script, const std::string& save,
                        std::string& log);

// A decoded PNG, RGB. Empty (loaded() false) when the file is missing or not a PNG.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file);
    bool loaded() const { return size_.x > 0; }
    glm::ivec2 size() const { return size_; }
    // The colour at `p`; black outside the picture.
    glm::ivec3 At(glm::ivec2 p) const;

private:
    glm::ivec2 size_{0, 0};
    std::vector<unsigned char> rgb_;
};

// Every channel within `tolerance`.
bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance);
// "(r, g, b)" for failure messages.
std::string Rgb(glm::ivec3 c);

// Pixels of the whole picture within `tolerance` of `colour`.
int CountNear(const Picture& picture, glm::ivec3 colour, int tolerance);
// The magenta a missing sprite or template piece is drawn with.
inline constexpr glm::ivec3 kPlaceholderMagenta{255, 0, 255};

// Whether a colour is a zombie's: the green skin of walkers and brutes or the red shirts of
// runners (content/zombies/). Told apart by hue, so the light's strength and the ambiance's
// tint do not matter; the menus and end screens have neither colour.
bool IsZombieColour(glm::ivec3 colour);
// Pixels of the rows [y0, y1) that show zombies (IsZombieColour).
int ZombiePixels(const Picture& picture, int y0, int y1);
// Brightness 0..255 (Rec. 601 weights).
float Luminance(glm::ivec3 colour);

} // namespace horde::testing

// The fullscreen switch on a real X window: the test runs itself again under a virtual display
// (Xvfb), where the inner case opens a window, presses F11 and Alt+Enter through SDL's event
// queue and reads the window's size after each.
#include "frontend/desktop/WindowMode.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace horde::frontend::desktop;

bool OnPath(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

// Pushes `e`, handles the queue as the window's loop does, and waits for the size to settle.
glm::ivec2 PressAndSettle(WindowMode& mode, SDL_Window* w, SDL_Event e) {
    SDL_PushEvent(&e);
    for (int i = 0; i < 40; ++i) {
        SDL_Event got;
        while (SDL_PollEvent(&got)) {
            if (IsFullscreenToggle(got)) {
                mode.ToggleFullscreen(w);
            }
        }
        SDL_Delay(10);
    }
    glm::ivec2 size;
    SDL_GetWindowSize(w, &size.x, &size.y);
    return size;
}

TEST(WindowMode, TogglesAreF11AndAltEnterOnlyWithoutRepeats) {
    EXPECT_TRUE(IsFullscreenToggle(Key(SDLK_F11)));
    EXPECT_TRUE(IsFullscreenToggle(Key(SDLK_RETURN, KMOD_LALT)));
    EXPECT_TRUE(IsFullscreenToggle(Key(SDLK_KP_ENTER, KMOD_RALT)));
    EXPECT_FALSE(IsFullscreenToggle(Key(SDLK_RETURN)));
    EXPECT_FALSE(IsFullscreenToggle(Key(SDLK_F10)));
    SDL_Event repeat = Key(SDLK_F11);
    repeat.key.repeat = 1;
    EXPECT_FALSE(IsFullscreenToggle(repeat));
    SDL_Event up = Key(SDLK_F11);
    up.type = SDL_KEYUP;
    EXPECT_FALSE(IsFullscreenToggle(up));
}

TEST(WindowMode, InnerFullscreenAndBackUnderXvfb) {
    if (std::getenv("HORDE_WINDOW_MODE_INNER") == nullptr) {
        GTEST_SKIP() << "run by FullscreenAndBackUnderXvfb";
    }
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* w =
        SDL_CreateWindow("Horde", 0, 0, 400, 300, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);

    WindowMode mode;
    glm::ivec2 size = PressAndSettle(mode, w, Key(SDLK_F11));
    EXPECT_TRUE(IsFullscreen(w));
    EXPECT_EQ(size, glm::ivec2(desktop.w, desktop.h));

    size = PressAndSettle(mode, w, Key(SDLK_RETURN, KMOD_LALT));
    EXPECT_FALSE(IsFullscreen(w));
    EXPECT_EQ(size, glm::ivec2(400, 300));
    SDL_DestroyWindow(w);
    SDL_Quit();
}

TEST(WindowMode, FullscreenAndBackUnderXvfb) {
    if (!OnPath("xvfb-run")) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/deps installs xvfb)";
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string cmd =
        "ASAN_OPTIONS=detect_leaks=0 HORDE_WINDOW_MODE_INNER=1 xvfb-run -a -s '-screen 0 1280x1024x24' '" +
        self + "' --gtest_filter=WindowMode.InnerFullscreenAndBackUnderXvfb > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "the inner case failed; run it under xvfb-run with "
                                              "HORDE_WINDOW_MODE_INNER=1 to see why";
}

} // namespace

#pragma once
// The desktop window's fullscreen switch: F11, or Alt+Enter, toggles between the window and the
// whole desktop (no mode change, so the switch is instant and the canvas keeps drawable pixels).
// Desktop-only: the web page leaves fullscreen to the browser.
//
//   WindowMode mode;
//   if (IsFullscreenToggle(event)) mode.ToggleFullscreen(window);
#include <SDL.h>

namespace horde::frontend::desktop {

// Whether `e` asks for the switch: F11 or Alt+Enter pressed (key repeats ignored).
bool IsFullscreenToggle(const SDL_Event& e);
bool IsFullscreen(SDL_Window* window);

class WindowMode {
public:
    // Switches `window` between windowed and desktop fullscreen; answers whether it is now
    // fullscreen. Back in a window it takes the size it had before (without a window manager
    // nothing else would restore it). A refusal is logged once and leaves the window as it was.
    bool ToggleFullscreen(SDL_Window* window);

private:
    int windowedW_ = 0, windowedH_ = 0;
};

} // namespace horde::frontend::desktop

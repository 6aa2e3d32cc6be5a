#include "frontend/desktop/WindowMode.h"

#include "engine/log/WarnOnce.h"

#include <string>

namespace horde::frontend::desktop {

bool IsFullscreenToggle(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat != 0) {
        return false;
    }
    const SDL_Keycode k = e.key.keysym.sym;
    return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0);
}

bool IsFullscreen(SDL_Window* window) {
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool WindowMode::ToggleFullscreen(SDL_Window* window) {
    if (window == nullptr) {
        return false;
    }
    const bool fullscreen = IsFullscreen(window);
    if (!fullscreen) {
        SDL_GetWindowSize(window, &windowedW_, &windowedH_);
    }
    if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::WarnOnce("Window", std::string("fullscreen switch refused: ") + SDL_GetError());
        return fullscreen;
    }
    if (fullscreen && windowedW_ > 0 && windowedH_ > 0) {
        SDL_SetWindowSize(window, windowedW_, windowedH_);
    }
    return !fullscreen;
}

} // namespace horde::frontend::desktop

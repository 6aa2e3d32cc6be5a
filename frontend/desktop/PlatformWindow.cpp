#include "frontend/PlatformWindow.h"

#include "engine/log/Log.h"
#include "frontend/desktop/Controllers.h"
#include "frontend/desktop/WindowMode.h"

#include <string>

namespace horde::frontend {

namespace {

class DesktopWindow : public PlatformWindow {
public:
    DesktopWindow() {
        // Controllers are optional: without the subsystem the keyboard and mouse still play.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            engine::Log::Info(std::string("Game controllers unavailable: ") + SDL_GetError());
        } else {
            controllers_ = true;
        }
    }
    ~DesktopWindow() override {
        pads_.reset();
        if (controllers_) {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    }
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool Event(const SDL_Event& e, SDL_Window* window, InputMapper& mapper, InputRecord& r) override {
        if (desktop::IsFullscreenToggle(e)) {
            mode_.ToggleFullscreen(window); // the size change that follows resizes the canvas
            return true;
        }
        return pads_->Event(e, mapper, r);
    }
    void EndFrame(InputMapper& mapper) override { pads_->Apply(mapper); }

private:
    bool controllers_ = false;
    desktop::WindowMode mode_;
    std::unique_ptr<desktop::Controllers> pads_ = std::make_unique<desktop::Controllers>();
};

} // namespace

std::unique_ptr<PlatformWindow> MakePlatformWindow() {
    return std::make_unique<DesktopWindow>();
}

} // namespace horde::frontend

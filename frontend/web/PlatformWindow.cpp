#include "frontend/PlatformWindow.h"

namespace horde::frontend {

namespace {

// The page: the browser owns fullscreen, and the game reads no controllers there yet.
class WebWindow : public PlatformWindow {
public:
    bool Event(const SDL_Event&, SDL_Window*, InputMapper&, InputRecord&) override { return false; }
    void EndFrame(InputMapper&) override {}
};

} // namespace

std::unique_ptr<PlatformWindow> MakePlatformWindow() {
    return std::make_unique<WebWindow>();
}

} // namespace horde::frontend

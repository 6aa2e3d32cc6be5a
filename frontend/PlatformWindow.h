#pragma once
// The platform's own handling of window events beside the game's input: on the desktop the
// fullscreen switch (F11, Alt+Enter) and game controllers (frontend/desktop/); on the web page
// nothing (the browser owns fullscreen). The build picks frontend/desktop/ or frontend/web/.
//
//   auto extras = MakePlatformWindow();
//   if (extras->Event(e, window, mapper, input)) continue;   // in the event loop
//   extras->EndFrame(mapper);                                // before mapper.End()
#include "frontend/InputMapper.h"
#include "frontend/InputRecord.h"

#include <SDL.h>
#include <memory>

namespace horde::frontend {

class PlatformWindow {
public:
    virtual ~PlatformWindow() = default;
    // Handles `e` when it is the platform's; true when consumed.
    virtual bool Event(const SDL_Event& e, SDL_Window* window, InputMapper& mapper, InputRecord& r) = 0;
    // Adds the platform's devices' state to the frame's input before it closes.
    virtual void EndFrame(InputMapper& mapper) = 0;
};

std::unique_ptr<PlatformWindow> MakePlatformWindow();

} // namespace horde::frontend

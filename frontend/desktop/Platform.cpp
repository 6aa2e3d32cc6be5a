#include "frontend/Platform.h"

#include <SDL.h>

namespace horde::frontend {

void FirstFrameShown() {}

bool GlesOnly() {
    return false;
}

bool MainLoopBlocks() {
    return true;
}

int RunMainLoop(std::unique_ptr<LoopBody> body) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        if (body->Idle()) {
            SDL_WaitEvent(nullptr); // minimised: nothing to draw until the window comes back
        }
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        if (!body->Frame()) {
            break;
        }
        // Vsync usually paces the loop; this covers drivers without it.
        if (const int fps = body->TargetFrameRate(); fps > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
            const double budget = 1.0 / fps;
            if (spent < budget) {
                SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
            }
        }
    }
    return body->Finish();
}

} // namespace horde::frontend

// The page has no developer overlay (its immediate-mode interface library is a desktop one): the
// overlay exists but never opens, and every event reaches the game.
#include "frontend/DebugOverlay.h"

namespace horde::frontend {

DebugOverlay::~DebugOverlay() = default;

bool DebugOverlay::Init(SDL_Window*, void*, bool) {
    return false;
}

bool DebugOverlay::ProcessEvent(const SDL_Event&) {
    return false;
}

void DebugOverlay::Draw(engine::Scene&, const FrameStats&, FrameCounters&) {}

} // namespace horde::frontend

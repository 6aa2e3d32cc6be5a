#pragma once
// Game controllers through SDL's controller API, hot-plugged: the left stick walks, the right
// stick looks, either shoulder uses the activable (the Q key's action), B and Start are the back
// key (Escape's: it closes the open menu). Sticks have a radial dead zone and reach the engine's
// input frame.
//
//   Controllers pads;
//   if (pads.Event(e, mapper, input)) continue;     // in the event loop
//   pads.Apply(mapper);                             // before mapper.End()
#include "frontend/InputMapper.h"
#include "frontend/InputRecord.h"

#include <SDL.h>
#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace horde::frontend::desktop {

class Controllers {
public:
    static constexpr float kDeadZone = 0.2f;

    Controllers() = default;
    ~Controllers();
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    // Handles a controller event (added, removed, axis, button); false for any other event.
    bool Event(const SDL_Event& e, InputMapper& mapper, InputRecord& r);
    // Hands the sticks to the mapper for this frame.
    void Apply(InputMapper& mapper) const;
    glm::vec2 left() const { return Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY); }
    glm::vec2 right() const { return Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY); }
    size_t connected() const { return pads_.size(); }

private:
    glm::vec2 Stick(int x, int y) const;
    std::vector<SDL_GameController*> pads_;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes_{};
};

} // namespace horde::frontend::desktop

#include "frontend/desktop/Controllers.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <string>

namespace horde::frontend::desktop {

Controllers::~Controllers() {
    for (SDL_GameController* p : pads_) {
        SDL_GameControllerClose(p);
    }
}

glm::vec2 Controllers::Stick(int x, int y) const {
    // SDL's y grows downwards; the engine's stick is up-positive.
    glm::vec2 v{axes_[static_cast<size_t>(x)], -axes_[static_cast<size_t>(y)]};
    const float len = glm::length(v);
    if (len <= kDeadZone) {
        return glm::vec2(0.0f);
    }
    // Rescaled past the dead zone, so the stick still starts from zero.
    const float scaled = std::min(1.0f, (len - kDeadZone) / (1.0f - kDeadZone));
    return v * (scaled / len);
}

bool Controllers::Event(const SDL_Event& e, InputMapper& mapper, InputRecord& r) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) {
            pads_.push_back(p);
            const char* name = SDL_GameControllerName(p);
            engine::Log::Info(std::string("Controller connected: ") + (name ? name : "unnamed"));
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = pads_.begin(); it != pads_.end(); ++it) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                SDL_GameControllerClose(*it);
                pads_.erase(it);
                break;
            }
        }
        if (pads_.empty()) {
            axes_.fill(0.0f); // a pulled cable does not leave the player walking
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
            axes_[e.caxis.axis] = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            mapper.Key(engine::input::Key::Q, down);
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            if (!down) {
                r.backKeyReleased = true;
            }
            break;
        default:
            break;
        }
        return true;
    }
    default:
        return false;
    }
}

void Controllers::Apply(InputMapper& mapper) const {
    mapper.Sticks(left(), right());
}

} // namespace horde::frontend::desktop

#pragma once
// The receiver of screen touches for the current game state (the player while playing). The
// input controller forwards the first touch to it: down when it begins outside blocking UI,
// then its moves and its release.
#include <glm/glm.hpp>

namespace horde {

class IInputsListener {
public:
    virtual ~IInputsListener() = default;
    // Screen position in pixels from the bottom-left corner (z is 0).
    virtual void InputDown(glm::vec3 screenPosition) = 0;
    virtual void InputMove(glm::vec3 screenPosition) = 0;
    virtual void InputUp() = 0;
    virtual void InputCancel() = 0;
};

} // namespace horde

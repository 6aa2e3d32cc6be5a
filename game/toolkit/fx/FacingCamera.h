#pragma once
// Keeps a billboard parallel to the main camera's picture plane: it looks along the camera's
// forward with the camera's up, when it starts and after every frame's updates. Without a main
// camera it stays as it is.
#include "engine/scene/Component.h"

namespace VARN::Toolkit {

class FacingCamera : public engine::Component {
public:
    void Start() override { Face(); }
    void LateUpdate() override { Face(); }
    // Turns now; false when the scene has no main camera.
    bool Face();
};

} // namespace VARN::Toolkit

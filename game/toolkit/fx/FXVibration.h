#pragma once
// How effects reach the device's vibrator: the vibration manager, else the scene's vibration
// service, else nothing.
#include "game/toolkit/vibration/VibrationType.h"

namespace engine {
class Scene;
}

namespace VARN::Toolkit {

// Vibrates through the VibrationManager when there is one, else the first
// VibrationReceiver of `scene`.
void FXVibrate(engine::Scene& scene, VARN::Toolkit::Vibration::VibrationType type);

} // namespace VARN::Toolkit

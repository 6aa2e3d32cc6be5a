#pragma once
// How effects reach the device's vibrator: the scene's vibration service, when it has one.
#include "game/zombies/DamageableServices.h"

namespace engine {
class Scene;
}

namespace VARN::Toolkit {

// Vibrates through the first DamageableVibrationService of `scene`; nothing without one.
void FXVibrate(engine::Scene& scene, VARN::Damageable::VibrationType type);

} // namespace VARN::Toolkit

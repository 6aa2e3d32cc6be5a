#include "game/toolkit/fx/FXVibration.h"

#include "engine/scene/Scene.h"

namespace VARN::Toolkit {

void FXVibrate(engine::Scene& scene, VARN::Damageable::VibrationType type) {
    if (auto* service = scene.FindComponent<VARN::Damageable::DamageableVibrationService>()) {
        service->Vibrate(type);
    }
}

} // namespace VARN::Toolkit

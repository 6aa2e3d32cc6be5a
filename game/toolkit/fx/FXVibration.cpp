#include "game/toolkit/fx/FXVibration.h"

#include "engine/scene/Scene.h"
#include "game/toolkit/vibration/VibrationManager.h"

namespace VARN::Toolkit {

void FXVibrate(engine::Scene& scene, Vibration::VibrationType type) {
    if (Vibration::VibrationManager::HasInstance()) {
        Vibration::VibrationManager::Vibrate(type);
    } else if (auto* service = scene.FindComponent<Vibration::VibrationReceiver>()) {
        service->Vibrate(type);
    }
}

} // namespace VARN::Toolkit

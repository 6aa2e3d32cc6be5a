#pragma once
// The three strengths of haptic feedback, and the scene component that can take a request
// when no VibrationManager is present (a test's fake, a platform bridge).
#include "engine/scene/Component.h"

#include <array>
#include <utility>

namespace VARN::Toolkit::Vibration {

enum class VibrationType { SMALL = 0, MEDIUM = 1, BIG = 2 };
constexpr auto EnumEntries(VibrationType) {
    return std::array{std::pair{VibrationType::SMALL, "SMALL"}, std::pair{VibrationType::MEDIUM, "MEDIUM"},
                      std::pair{VibrationType::BIG, "BIG"}};
}

// The device's vibrator as a scene component.
class VibrationReceiver : public engine::Component {
public:
    virtual void Vibrate(VibrationType type) = 0;
};

} // namespace VARN::Toolkit::Vibration

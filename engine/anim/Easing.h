#pragma once
// Easing functions over t in [0, 1]: each maps 0 to 0 and 1 to 1 (back and elastic overshoot in
// between). t outside [0, 1] is clamped; NaN gives 0.
//
//   float k = engine::anim::Ease(engine::anim::EaseType::InOutCubic, t);
#include <array>
#include <cstdint>
#include <utility>

namespace engine::anim {

enum class EaseType : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};
constexpr auto EnumEntries(EaseType) {
    return std::array{
        std::pair{EaseType::Linear, "Linear"},         std::pair{EaseType::InQuad, "InQuad"},
        std::pair{EaseType::OutQuad, "OutQuad"},       std::pair{EaseType::InOutQuad, "InOutQuad"},
        std::pair{EaseType::InCubic, "InCubic"},       std::pair{EaseType::OutCubic, "OutCubic"},
        std::pair{EaseType::InOutCubic, "InOutCubic"}, std::pair{EaseType::InSine, "InSine"},
        std::pair{EaseType::OutSine, "OutSine"},       std::pair{EaseType::InOutSine, "InOutSine"},
        std::pair{EaseType::InBack, "InBack"},         std::pair{EaseType::OutBack, "OutBack"},
        std::pair{EaseType::InOutBack, "InOutBack"},   std::pair{EaseType::InElastic, "InElastic"},
        std::pair{EaseType::OutElastic, "OutElastic"}, std::pair{EaseType::InOutElastic, "InOutElastic"},
    };
}

float Ease(EaseType type, float t);

// Interpolates a..b by the eased t.
inline float EaseLerp(EaseType type, float a, float b, float t) {
    return a + (b - a) * Ease(type, t);
}

} // namespace engine::anim

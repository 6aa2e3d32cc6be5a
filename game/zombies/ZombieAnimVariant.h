#pragma once
// Blend value of an animation variant: k drawn uniformly in [0, n - 1], written as k / (n - 1)
// so the blend trees receive 0..1 (0 when there is a single variant or none).
#include "game/toolkit/random/Random.h"

namespace horde {

inline float VariantRatio(int k, int animCount) {
    return animCount <= 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(animCount - 1);
}

inline float DrawAnimRatio(VARN::Toolkit::Random& rng, int animCount) {
    if (animCount <= 1) {
        return 0.0f;
    }
    return VariantRatio(rng.Next(animCount), animCount);
}

} // namespace horde

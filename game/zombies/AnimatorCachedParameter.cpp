#include "game/zombies/AnimatorCachedParameter.h"

#include "game/zombies/DamageableServices.h"

namespace VARN::Damageable {

int AnimatorParameterHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool AnimatorCachedParameter::Check(const DamageableAnimator& animator) {
    if (valid_ && !animator.HasParameter(Hash())) {
        valid_ = false;
    }
    return valid_;
}

} // namespace VARN::Damageable

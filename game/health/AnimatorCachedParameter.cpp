#include "game/health/AnimatorCachedParameter.h"

#include "engine/anim/Animator.h"

namespace VARN::Damageable {

bool AnimatorCachedParameter::Check(const engine::anim::Animator& animator) {
    if (valid_ && !animator.HasParameter(Hash())) {
        valid_ = false;
    }
    return valid_;
}

} // namespace VARN::Damageable

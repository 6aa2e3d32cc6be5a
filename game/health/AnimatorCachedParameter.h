#pragma once
// An animator parameter named once: its hash is computed on first use, and it remembers whether
// an animator was found to lack it so callers stop setting it.
//
//   AnimatorCachedParameter hit = "Hit";
//   if (hit.Check(animator)) animator.SetTrigger(hit.Hash());
#include "engine/anim/AnimatorController.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::anim {
class Animator;
}

namespace VARN::Damageable {

class AnimatorCachedParameter {
public:
    AnimatorCachedParameter() = default;
    AnimatorCachedParameter(std::string name) : name_(std::move(name)), valid_(!name_.empty()) {}
    AnimatorCachedParameter(const char* name) : AnimatorCachedParameter(std::string(name ? name : "")) {}

    const std::string& name() const { return name_; }
    int Hash() const {
        if (!hashed_) {
            hash_ = engine::anim::StringToHash(name_);
            hashed_ = true;
        }
        return hash_;
    }
    bool valid() const { return valid_; }
    // Marks the parameter invalid when `animator` has none of that name; returns validity.
    bool Check(const engine::anim::Animator& animator);

private:
    std::string name_;
    mutable int hash_ = 0;
    mutable bool hashed_ = false;
    bool valid_ = false;
};

} // namespace VARN::Damageable

#pragma once
// The part of an animator that camera rigs and characters drive by trigger name.
#include <string_view>

namespace horde {

class AnimatorTriggers {
public:
    virtual ~AnimatorTriggers() = default;
    virtual void SetTrigger(std::string_view name) = 0;
    virtual void ResetTrigger(std::string_view name) = 0;
};

} // namespace horde

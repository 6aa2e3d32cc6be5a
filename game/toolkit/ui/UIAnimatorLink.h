#pragma once
// What the interface widgets need from an animator: named triggers on an active object.
// An adapter component over the engine's animator derives from this; widgets hold a handle to
// it and skip every call when it is missing.
#include "engine/scene/Component.h"

#include <string_view>

namespace VARN::Toolkit::UI {

class UIAnimatorLink : public engine::Component {
public:
    virtual bool HasParameter(std::string_view name) const = 0;
    virtual void SetTrigger(std::string_view name) = 0;
    virtual void ResetTrigger(std::string_view name) = 0;
};

// Set or reset a trigger only when the animator exists, its object is active and it has the
// parameter; anything else is skipped silently.
void SetTriggerIfPresent(UIAnimatorLink* animator, std::string_view name);
void ResetTriggerIfPresent(UIAnimatorLink* animator, std::string_view name);

} // namespace VARN::Toolkit::UI

namespace engine::anim {
class Animator;
}

namespace VARN::Toolkit::UI {

// The link for the engine's animator on the same object (added next to it).
class AnimatorTriggers : public UIAnimatorLink {
public:
    void Awake() override;
    bool HasParameter(std::string_view name) const override;
    void SetTrigger(std::string_view name) override;
    void ResetTrigger(std::string_view name) override;

private:
    engine::anim::Animator* Target() const;
    engine::Handle<engine::Component> animator_;
};

} // namespace VARN::Toolkit::UI

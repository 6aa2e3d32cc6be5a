#pragma once
// Receivers of animation events. A component that wants the events of its object's animator
// derives from AnimationEventReceiver and registers its operations by name:
//
//   class ArmsEvents : public engine::Component, public engine::anim::AnimationEventReceiver {
//       ArmsEvents() { On("OnAmmunitionFill", [this](const AnimationEvent& e) { Fill(e.intParameter); }); }
//   };
//
// When a clip crosses an event's time the animator calls the operation of that name on every
// receiver component of its object (in component order). An event that no receiver handles
// logs a warning once per name.
#include "engine/anim/AnimatorController.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

using AnimationEvent = AnimationEventDef;

class AnimationEventReceiver {
public:
    using Handler = std::function<void(const AnimationEvent&)>;
    virtual ~AnimationEventReceiver() = default;

    // Registers (or replaces) the operation `name`.
    void On(std::string name, Handler handler);
    // Calls the operation; false when this receiver has none of that name.
    bool Receive(const AnimationEvent& event) const;
    // Whether an operation of that name is registered.
    bool Handles(std::string_view name) const;

private:
    std::vector<std::pair<std::string, Handler>> handlers_;
};

} // namespace engine::anim

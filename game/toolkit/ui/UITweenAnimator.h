#pragma once
// The interface's animator: named states that tween the element's scale, its fade (a canvas
// group on the object) and its graphic's colour, on interface time (bullet time and a frozen
// game do not slow them).
//
//   { "type": "UITweenAnimator", "fields": { "states": [
//       { "name": "Show", "duration": 0.25, "ease": "OutBack", "scaleFrom": [0.6, 0.6], "scaleTo": [1, 1],
//         "alphaFrom": 0, "alphaTo": 1 },
//       { "name": "Hide", "duration": 0.15, "alphaTo": 0, "disableAtEnd": true },
//       { "name": "On", "duration": 0.2, "colorTo": [1, 0.8, 0.1, 1] },
//       { "name": "!On", "duration": 0.2, "colorTo": [0.3, 0.3, 0.3, 1] } ] } }
//
// A trigger plays the state of that name. A bool plays its state when set true and the state
// "!" + name when set false, only when the value changes (its first write always plays). A value
// left out of a state ("scaleFrom", "alphaTo"...) is not touched; a missing "...From" starts
// from the current value. "disableAtEnd" deactivates the object when the state ends (the end
// of a menu's hide animation). Unknown names do nothing. onStateEnd is raised with the name of
// each state that ran to its end.
#include "engine/anim/Easing.h"
#include "engine/event/Event.h"
#include "game/toolkit/ui/UIAnimatorLink.h"

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace VARN::Toolkit::UI {

struct UITweenStateDef {
    std::string name;
    float duration = 0.2f;
    engine::anim::EaseType ease = engine::anim::EaseType::OutCubic;
    std::optional<glm::vec2> scaleFrom, scaleTo;
    std::optional<float> alphaFrom, alphaTo;
    std::optional<glm::vec4> colorFrom, colorTo;
    bool disableAtEnd = false;
};
template <class V> void visit(UITweenStateDef& r, V& v) {
    v("name", r.name);
    v("duration", r.duration);
    v("ease", r.ease);
    v("scaleFrom", r.scaleFrom);
    v("scaleTo", r.scaleTo);
    v("alphaFrom", r.alphaFrom);
    v("alphaTo", r.alphaTo);
    v("colorFrom", r.colorFrom);
    v("colorTo", r.colorTo);
    v("disableAtEnd", r.disableAtEnd);
}

class UITweenAnimator : public UIAnimatorLink {
public:
    std::vector<UITweenStateDef> states;
    engine::Event<const std::string&> onStateEnd;

    bool HasParameter(std::string_view name) const override;
    void SetTrigger(std::string_view name) override;
    void ResetTrigger(std::string_view) override {}
    void SetBool(std::string_view name, bool value);
    // False for a bool never written.
    bool GetBool(std::string_view name) const;
    // Name of the state playing, empty when none.
    const std::string& playing() const { return playingName_; }
    // The last state started (played or ended), empty before any.
    const std::string& lastState() const { return lastName_; }

    void Update() override;
    // Runs the playing state by `dt` seconds (Update passes the unscaled frame time).
    void Step(float dt);

private:
    const UITweenStateDef* Find(std::string_view name) const;
    void Play(const UITweenStateDef& s);
    void Apply(float k);

    const UITweenStateDef* current_ = nullptr;
    std::string playingName_;
    std::string lastName_;
    float elapsed_ = 0.0f;
    glm::vec2 scaleStart_{1.0f};
    float alphaStart_ = 1.0f;
    glm::vec4 colorStart_{1.0f};
    std::map<std::string, bool, std::less<>> bools_;
};

template <class V> void visit(UITweenAnimator& r, V& v) {
    v("states", r.states);
}

} // namespace VARN::Toolkit::UI

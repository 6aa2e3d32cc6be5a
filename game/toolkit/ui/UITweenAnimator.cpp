/*
 * Plays one named state at a time on the element's scale, alpha and colour. SetTrigger and SetBool
 * look a state up and hand it to Play, which captures the start values; Step then advances the
 * time and lets Apply write the blend until the state ends. Starting a state replaces the one in
 * progress, which then raises no onStateEnd.
 */
#include "game/toolkit/ui/UITweenAnimator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace VARN::Toolkit::UI {

const UITweenStateDef* UITweenAnimator::Find(std::string_view name) const {
    for (const auto& s : states) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

bool UITweenAnimator::HasParameter(std::string_view name) const {
    if (Find(name) != nullptr || bools_.find(name) != bools_.end()) {
        return true;
    }
    // A bool that has just an "off" state, such as "!On" without "On", still counts as a parameter
    // before its first write.
    return Find("!" + std::string(name)) != nullptr;
}

void UITweenAnimator::SetTrigger(std::string_view name) {
    if (const UITweenStateDef* s = Find(name)) {
        Play(*s);
    }
}

void UITweenAnimator::SetBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    // A missing entry differs from a stored false, so a first write of false still plays the "!"
    // state.
    if (it != bools_.end() && it->second == value) {
        return;
    }
    bools_.insert_or_assign(std::string(name), value);
    const std::string stateName = value ? std::string(name) : "!" + std::string(name);
    if (const UITweenStateDef* s = Find(stateName)) {
        Play(*s);
    }
}

bool UITweenAnimator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void UITweenAnimator::Play(const UITweenStateDef& s) {
    // Points into `states`, so that vector must not be resized or reassigned while a state is
    // playing.
    current_ = &s;
    playingName_ = s.name;
    lastName_ = s.name;
    elapsed_ = 0.0f;
    auto* rt = GetComponent<engine::ui::RectTransform>();
    scaleStart_ = s.scaleFrom.value_or(rt ? rt->scale : glm::vec2(1.0f));
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    // The group is added when a state fades, so elements that never fade go without one.
    if ((s.alphaFrom || s.alphaTo) && !group) {
        group = gameObject().AddComponent<engine::ui::CanvasGroup>();
    }
    alphaStart_ = s.alphaFrom.value_or(group ? group->alpha : 1.0f);
    auto* graphic = GetComponent<engine::ui::Graphic>();
    colorStart_ = s.colorFrom.value_or(graphic ? graphic->color : glm::vec4(1.0f));
    Apply(0.0f);
    // A state without length ends inside this call, so the object may be inactive and onStateEnd
    // raised before SetTrigger or SetBool returns.
    if (s.duration <= 0.0f) {
        Step(0.0f);
    }
}

void UITweenAnimator::Apply(float k) {
    const UITweenStateDef& s = *current_;
    if (auto* rt = GetComponent<engine::ui::RectTransform>(); rt && (s.scaleFrom || s.scaleTo)) {
        // The factor is not clamped: an ease that overshoots to 1.1 takes a scale going from 0.6
        // to 1 up to 1.04 for a moment. Without scaleTo the start value is held.
        rt->scale = glm::mix(scaleStart_, s.scaleTo.value_or(scaleStart_), k);
    }
    if (auto* group = GetComponent<engine::ui::CanvasGroup>(); group && (s.alphaFrom || s.alphaTo)) {
        group->alpha = alphaStart_ + (s.alphaTo.value_or(alphaStart_) - alphaStart_) * k;
    }
    if (auto* graphic = GetComponent<engine::ui::Graphic>(); graphic && (s.colorFrom || s.colorTo)) {
        graphic->color = glm::mix(colorStart_, s.colorTo.value_or(colorStart_), k);
    }
}

void UITweenAnimator::Update() {
    Step(scene().clock().unscaledDeltaTime());
}

void UITweenAnimator::Step(float dt) {
    if (!current_) {
        return;
    }
    elapsed_ += std::max(0.0f, dt);
    const UITweenStateDef& s = *current_;
    const float t = s.duration <= 0.0f ? 1.0f : std::min(1.0f, elapsed_ / s.duration);
    Apply(engine::anim::Ease(s.ease, t));
    if (t < 1.0f) {
        return;
    }
    // Copied and cleared before anything outside is called, so a listener can start another state
    // without it being wiped here, and the name outlives any change to `states`.
    const std::string ended = s.name;
    const bool disable = s.disableAtEnd;
    current_ = nullptr;
    playingName_.clear();
    if (disable) {
        gameObject().SetActive(false);
    }
    onStateEnd.Invoke(ended);
}

} // namespace VARN::Toolkit::UI

/*
 * Tracks pointer state for clickable widgets and turns it into tints, button clicks and on/off
 * values. Press and hover events just set flags, which LateUpdate reads through state() to colour
 * the target graphic. A toggle changes value in SetIsOn, which updates the check mark, has the
 * group switch its other toggles off, and then raises the event. Groups hold handles to their
 * toggles, which register on enable and unregister on disable.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine::ui {

void Selectable::Awake() {
    if (targetGraphic.IsNull()) {
        if (auto* g = GetComponent<Graphic>()) {
            targetGraphic = g->handle<Graphic>();
        }
    }
}

bool Selectable::IsInteractable() const {
    return interactable && GroupsAllowInteraction(gameObject());
}

SelectionState Selectable::state() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    // Order matters: disabled wins over a press, and a press wins over hover.
    if (pressed_) {
        return SelectionState::Pressed;
    }
    return hovered_ ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::LateUpdate() {
    Graphic* g = targetGraphic.Get();
    if (!g) {
        return;
    }
    switch (state()) {
    case SelectionState::Normal:
        g->tint = colors.normal;
        break;
    case SelectionState::Highlighted:
        g->tint = colors.highlighted;
        break;
    case SelectionState::Pressed:
        g->tint = colors.pressed;
        break;
    case SelectionState::Disabled:
        g->tint = colors.disabled;
        break;
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A press that starts while disabled is not recorded, so enabling the widget during that touch
    // does not show it as pressed.
    pressed_ = IsInteractable();
}
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}
void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
}
void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get()) {
        g->Register(*this);
    }
    ApplyGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group.Get()) {
        old->Unregister(*this);
    }
    group = Handle<ToggleGroup>::From(g);
    // A toggle that is not active only stores the handle; OnEnable registers it later.
    if (g && isActiveAndEnabled()) {
        g->Register(*this);
        if (isOn_) {
            g->NotifyOn(*this);
        }
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.Get()) {
        g->Unregister(*this);
    }
}

void Toggle::ApplyGraphic() {
    if (GameObject* g = graphic.Get()) {
        g->SetActive(isOn_);
    }
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    ApplyGraphic();
    if (on) {
        // isOn_ is already set here. The group answers by calling SetIsOn(false) on the others,
        // which skips this branch, so the calls do not loop. Their events fire before this
        // toggle's own.
        if (ToggleGroup* g = group.Get()) {
            g->NotifyOn(*this);
        }
    }
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    ToggleGroup* g = group.Get();
    if (isOn_ && g && !g->allowSwitchOff) {
        return;
    }
    SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle& t) {
    auto h = t.handle<Toggle>();
    // OnEnable, SetGroup and NotifyOn may each register the same toggle; it keeps a single entry.
    if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) {
        toggles_.push_back(h);
    }
}

void ToggleGroup::Unregister(Toggle& t) {
    auto h = t.handle<Toggle>();
    std::erase(toggles_, h);
}

void ToggleGroup::NotifyOn(Toggle& on) {
    Register(on);
    // Goes by index and rereads size() because SetIsOn raises onValueChanged, and a listener may
    // register a toggle and reallocate the vector.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].Get();
        if (t && t != &on && t->isOn()) {
            t->SetIsOn(false);
        }
    }
}

bool ToggleGroup::AnyOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& h : toggles_) {
        if (Toggle* t = h.Get(); t && t->isOn()) {
            return t;
        }
    }
    return nullptr;
}

} // namespace engine::ui

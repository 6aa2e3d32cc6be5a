/*
 * Keeps a graphic's enabled state opposite to a toggle's value, through a subscription made in
 * Start; without a toggle it does nothing.
 */
#include "game/toolkit/ui/UIToggleOffGraphic.h"

#include "engine/scene/GameObject.h"

namespace VARN::Toolkit::UI {

void UIToggleOffGraphic::Start() {
    if (!toggle.Get()) {
        toggle = engine::Handle<engine::ui::Toggle>::From(GetComponent<engine::ui::Toggle>());
    }
    engine::ui::Toggle* t = toggle.Get();
    if (!t) {
        return;
    }
    sub_ = t->onValueChanged.Subscribe([this](bool on) { Refresh(on); });
    // Applies the present state now rather than waiting for the first change.
    Refresh(t->isOn());
}

void UIToggleOffGraphic::Refresh(bool isOn) {
    if (auto* g = offGraphic.Get()) {
        g->SetEnabled(!isOn);
    }
}

} // namespace VARN::Toolkit::UI

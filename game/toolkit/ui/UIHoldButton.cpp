/*
 * Records when a press began and lets Update fire the event once the hold has lasted long enough.
 */
#include "game/toolkit/ui/UIHoldButton.h"

#include "engine/scene/Scene.h"

namespace VARN::Toolkit::UI {

void UIHoldButton::OnPointerDown(const engine::ui::PointerEventData&) {
    holdTime_ = scene().clock().time();
}

void UIHoldButton::OnPointerUp(const engine::ui::PointerEventData&) {
    holdTime_ = -1.0;
}

void UIHoldButton::Update() {
    if (holdTime_ >= 0.0 && scene().clock().time() - holdTime_ > holdDuration) {
        // Cleared before the event, so a continued hold does not fire again next frame.
        holdTime_ = -1.0;
        onHold.Invoke();
    }
}

} // namespace VARN::Toolkit::UI

#include "game/ui/hud/UIDisplayOnTouch.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace horde {

void UIDisplayOnTouch::Update() {
    const auto& input = engine::input::InputSystem::Of(scene());
    const bool keyHeld = input.GetKey(engine::input::Key::H);
    if (!keyHeld && !showHumanHand) {
        SetShown(false);
        return;
    }
    if (auto* a = humanHandAnim.get()) {
        auto* rt = a->GetComponent<engine::ui::RectTransform>();
        auto* parent = rt != nullptr ? rt->parentRect() : nullptr;
        if (parent != nullptr) {
            // Pointer in the parent's units, measured from the anchor point.
            const glm::vec2 local = parent->ScreenToLocal(input.mousePosition());
            const engine::ui::Rect& area = parent->rect();
            const glm::vec2 anchor = area.min + (area.max - area.min) * rt->anchorMin;
            rt->anchoredPosition = local - anchor;
        }
    }
    SetShown(keyHeld || input.GetMouseButton(engine::input::PointerButton::Left));
}

void UIDisplayOnTouch::SetShown(bool shown) {
    if (shown == isShown_) {
        return;
    }
    isShown_ = shown;
    if (auto* a = humanHandAnim.get()) {
        a->SetBool("IsVisible", shown);
    }
}

} // namespace horde

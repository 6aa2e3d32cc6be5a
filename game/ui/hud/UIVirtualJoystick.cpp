#include "game/ui/hud/UIVirtualJoystick.h"

#include "engine/scene/GameObject.h"

namespace horde {

void UIVirtualJoystick::Awake() {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    if (!rt) {
        rt = gameObject().AddComponent<engine::ui::RectTransform>();
    }
    rect_ = engine::Handle<engine::ui::RectTransform>::From(rt);
}

} // namespace horde

#include "game/ui/loot/UIActivable.h"

#include "game/items/ItemRuntime.h"
#include "game/ui/hud/UIFallback.h"

#include <algorithm>
#include <cmath>

namespace horde {

void UIActivable::Awake() {
    UIFallback::Ensure(imgIcon, *this, "imgIcon");
    UIFallback::Ensure(imgCooldown, *this, "imgCooldown");
    engine::ui::Button* b = button.get() ? button.get() : GetComponent<engine::ui::Button>();
    if (b != nullptr) {
        click_ = b->onClick.Subscribe([this] { Click(); });
    }
}

void UIActivable::Setup(ItemRuntime* runtime) {
    itemRuntime = engine::Handle<ItemRuntime>::From(runtime);
    if (auto* icon = imgIcon.get()) {
        const ItemData* data = runtime != nullptr ? runtime->itemDef.Data() : nullptr;
        icon->sprite = data != nullptr ? data->icon : std::string{};
    }
    UpdateCooldown(0.0f);
}

void UIActivable::UpdateCooldown(float remaining) {
    if (auto* img = imgCooldown.get()) {
        img->fillAmount = std::isfinite(remaining) ? std::clamp(remaining, 0.0f, 1.0f) : 0.0f;
    }
}

float UIActivable::cooldownShown() const {
    const auto* img = imgCooldown.get();
    return img != nullptr ? img->fillAmount : 0.0f;
}

} // namespace horde

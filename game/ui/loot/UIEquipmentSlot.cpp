#include "game/ui/loot/UIEquipmentSlot.h"

#include "engine/scene/GameObject.h"
#include "game/ui/hud/UIFallback.h"

namespace horde {

namespace {
void Show(engine::ui::Image* img, bool show) {
    if (img != nullptr) {
        img->gameObject().SetActive(show);
    }
}
} // namespace

void UIEquipmentSlot::Awake() {
    UIFallback::Ensure(imgIcon, *this, "imgIcon");
    engine::ui::Button* b = button.get() ? button.get() : GetComponent<engine::ui::Button>();
    if (b != nullptr) {
        click_ = b->onClick.Subscribe([this] { Click(); });
    }
    Highlight(false);
    Show(imgEmpty.get(), true);
    Show(imgIcon.get(), false);
}

void UIEquipmentSlot::Setup(const ItemDef& def) {
    itemDef = def;
    Show(imgEmpty.get(), false);
    if (auto* icon = imgIcon.get()) {
        icon->sprite = def.Data() != nullptr ? def.Data()->icon : std::string{};
        icon->gameObject().SetActive(true);
    }
}

void UIEquipmentSlot::Highlight(bool on) {
    highlighted_ = on;
    Show(imgHighlight.get(), on);
}

} // namespace horde

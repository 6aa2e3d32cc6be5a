#include "game/ui/hud/UIFallback.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace horde::UIFallback {

namespace {
constexpr std::string_view kPrefix = "Placeholder:";
// Loud on purpose: a missing element should be seen, not blend in.
constexpr glm::vec4 kBoxColor{1.0f, 0.0f, 1.0f, 0.45f};
} // namespace

engine::GameObject& MakeBox(engine::Component& owner, std::string_view name) {
    engine::GameObject* go =
        owner.scene().CreateObject(std::string(kPrefix) + std::string(name), &owner.gameObject());
    go->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    auto* img = go->AddComponent<engine::ui::Image>();
    img->color = kBoxColor;
    return *go;
}

engine::ui::Text& MakeLabel(engine::GameObject& box) {
    engine::GameObject* go = box.scene().CreateObject("Label", &box);
    go->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    auto* text = go->AddComponent<engine::ui::Text>();
    text->overflow = engine::ui::TextOverflow::Ellipsis;
    text->raycastTarget = false;
    return *text;
}

bool IsPlaceholder(const engine::GameObject& go) {
    return go.name().starts_with(kPrefix);
}

engine::GameObject* Ensure(engine::data::ObjectRef& ref, engine::Component& owner, std::string_view name) {
    if (engine::GameObject* go = ref.get()) {
        return go;
    }
    if (ref.path.empty()) {
        return nullptr;
    }
    engine::GameObject& box = MakeBox(owner, name);
    ref.target = box.handle();
    return &box;
}

} // namespace horde::UIFallback

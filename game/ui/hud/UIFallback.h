#pragma once
// Elements a layout names but does not have. Loading the interface already warned once, naming
// the template; in their place a screen gets a visible placeholder box stretched over its own
// rectangle, so what is missing shows on screen and the screen keeps working.
//
//   void UIWaveLoot::Awake() { UIFallback::Ensure(collectButton, *this, "collectButton"); }
//
// A reference left empty in the layout is an optional element: nothing is made for it. Only
// canvas elements (images, labels, buttons) get a placeholder; anything else stays null and the
// screens skip it.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <string_view>
#include <type_traits>

namespace horde::UIFallback {

// The box that stands for a missing element, under `owner`'s object.
engine::GameObject& MakeBox(engine::Component& owner, std::string_view name);
// A label inside a placeholder box (long texts end in "...").
engine::ui::Text& MakeLabel(engine::GameObject& box);
// True for an object made by MakeBox.
bool IsPlaceholder(const engine::GameObject& go);

template <class T>
T* Ensure(engine::data::ComponentRef<T>& ref, engine::Component& owner, std::string_view name) {
    if (T* t = ref.get()) {
        return t;
    }
    if (ref.path.empty()) {
        return nullptr;
    }
    T* made = nullptr;
    if constexpr (std::is_same_v<T, engine::ui::Text>) {
        made = &MakeLabel(MakeBox(owner, name));
    } else if constexpr (std::is_same_v<T, engine::ui::Image>) {
        made = MakeBox(owner, name).template GetComponent<engine::ui::Image>();
    } else if constexpr (std::is_same_v<T, engine::ui::Button>) {
        made = MakeBox(owner, name).template AddComponent<engine::ui::Button>();
    }
    if (made != nullptr) {
        ref.target = engine::Handle<T>::From(made);
    }
    return made;
}

// The same for a plain object reference: an empty box.
engine::GameObject* Ensure(engine::data::ObjectRef& ref, engine::Component& owner, std::string_view name);

} // namespace horde::UIFallback

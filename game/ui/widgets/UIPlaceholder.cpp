/*
 * Creates simple grey interface elements at run time and stores them in the references that were
 * empty. Both Ensure functions return the existing element if the reference resolves; otherwise
 * they build a box, add a stretched label and write the new component's handle back into the
 * reference. That write makes repeated calls harmless, since the next one finds the element and
 * builds nothing.
 */
#include "game/ui/widgets/UIPlaceholder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/localization/LocalizationManager.h"

namespace horde {

// The object becomes a child of parent, and its name gets a "(placeholder)" suffix that makes it
// easy to spot in the scene tree.
engine::GameObject& CreatePlaceholderBox(engine::GameObject& parent, const std::string& name,
                                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* go = parent.scene().CreateObject(name + "(placeholder)", &parent);
    auto* rt = go->AddComponent<engine::ui::RectTransform>();
    rt->SetAnchoredBox(anchor, position, size);
    go->AddComponent<engine::ui::Image>()->color = {0.45f, 0.45f, 0.5f, 1.0f};
    return *go;
}

namespace {
engine::ui::Text& AddLabel(engine::GameObject& box, const std::string& text) {
    engine::GameObject* label = box.scene().CreateObject("Label", &box);
    label->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    auto* t = label->AddComponent<engine::ui::Text>();
    t->text = text;
    // The label covers the whole box, so as a raycast target it could take the clicks meant for
    // the button beneath it.
    t->raycastTarget = false;
    t->color = {0.05f, 0.05f, 0.05f, 1.0f};
    return *t;
}
} // namespace

engine::ui::Button* EnsurePlaceholderButton(engine::data::ComponentRef<engine::ui::Button>& ref,
                                            engine::GameObject& parent, const std::string& name,
                                            const std::string& labelKey, glm::vec2 anchor,
                                            glm::vec2 position) {
    if (ref.get()) {
        return ref.get();
    }
    engine::GameObject& box = CreatePlaceholderBox(parent, name, anchor, position, {360.0f, 110.0f});
    auto* button = box.AddComponent<engine::ui::Button>();
    const auto* lm = VARN::Toolkit::Localization::LocalizationManager::Instance();
    // Without a localization manager the label falls back to the element's plain name, not the
    // key.
    AddLabel(box, lm ? lm->Localize(labelKey) : name);
    ref.target = button->handle<engine::ui::Button>();
    return button;
}

VARN::Toolkit::UI::UIIncrementableCounter*
EnsurePlaceholderCounter(engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter>& ref,
                         engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 position) {
    if (ref.get()) {
        return ref.get();
    }
    engine::GameObject& box = CreatePlaceholderBox(parent, name, anchor, position, {260.0f, 60.0f});
    engine::ui::Text& label = AddLabel(box, "");
    // The counter sits on the label's object, not on the box, and is given that label's text to
    // write to; the text starts empty.
    auto* counter = label.gameObject().AddComponent<VARN::Toolkit::UI::UIIncrementableCounter>();
    counter->text = label.handle<engine::ui::Text>();
    ref.target = counter->handle<VARN::Toolkit::UI::UIIncrementableCounter>();
    return counter;
}

} // namespace horde

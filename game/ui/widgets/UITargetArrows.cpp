/*
 * Hands world targets to a set of arrow children, matching them by index. SetTargets stores the
 * targets as handles, Reset rebuilds the arrows as inactive children, and Update gives each live
 * arrow its target and switches the surplus ones off. Update does nothing until SetTargets has
 * been called once.
 */
#include "game/ui/widgets/UITargetArrows.h"

#include "engine/data/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace horde {

void UITargetArrows::SetTargets(const std::vector<engine::GameObject*>& targets, bool reset) {
    targets_.clear();
    for (engine::GameObject* t : targets) {
        // A null target still takes a slot, so the later targets keep their index and their arrow.
        targets_.push_back(t ? t->handle() : engine::Handle<engine::GameObject>{});
    }
    hasTargets_ = true;
    if (reset) {
        Reset();
    }
}

void UITargetArrows::Reset() {
    // The loop below walks a copy, so it does not depend on the child list staying unchanged while
    // children are destroyed.
    std::vector<engine::GameObject*> old(gameObject().children().begin(), gameObject().children().end());
    for (engine::GameObject* child : old) {
        scene().Destroy(child);
    }
    arrows_.clear();
    const engine::data::Template* t = arrowTemplate.get();
    if (!t || !library) {
        return;
    }
    for (int i = 0; i < maxArrows; ++i) {
        engine::GameObject* go = library->Instantiate(*t, scene(), &gameObject());
        UITargetArrow* arrow = go ? go->GetComponent<UITargetArrow>() : nullptr;
        if (!arrow) {
            continue;
        }
        go->SetActive(false);
        arrows_.push_back(arrow->handle<UITargetArrow>());
    }
}

void UITargetArrows::Update() {
    if (!hasTargets_) {
        return;
    }
    // A negative maxArrows becomes 0 before the cast, which would otherwise make it a huge size_t.
    // With 5 arrows and 2 targets n is 2: arrows 0 and 1 show, 2 to 4 hide.
    const size_t n = std::min(static_cast<size_t>(std::max(0, maxArrows)), targets_.size());
    for (size_t i = 0; i < arrows_.size(); ++i) {
        UITargetArrow* arrow = arrows_[i].Get();
        if (!arrow) {
            continue;
        }
        arrow->target = i < n ? targets_[i] : engine::Handle<engine::GameObject>{};
        arrow->gameObject().SetActive(i < n);
    }
}

} // namespace horde

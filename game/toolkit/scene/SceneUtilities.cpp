/*
 * Implements small components that act on their own object and report through a bool when
 * something they need is absent.
 */
#include "game/toolkit/scene/SceneUtilities.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace VARN::Toolkit {

bool SortingLayer::Apply() {
    auto* r = GetComponent<engine::render::Renderer>();
    if (!r) {
        return false;
    }
    r->sortingLayerName = SortingLayerName;
    r->sortingOrder = SortingOrder;
    return true;
}

bool PlaceBetween::Place() {
    // Both handles are resolved on each call, and the object stays put if either gives null. Nodes
    // at x = 0 and x = 4 put it at x = 2.
    const engine::GameObject* a = obj1.Get();
    const engine::GameObject* b = obj2.Get();
    if (!a || !b) {
        return false;
    }
    transform().SetPosition((a->transform().position() + b->transform().position()) * 0.5f);
    return true;
}

void DisableOnStart::Start() {
    gameObject().SetActive(false);
}

} // namespace VARN::Toolkit

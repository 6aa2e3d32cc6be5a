/*
 * Empties a parent by releasing its children through the pools, and respawns a hierarchy of
 * spawners from the top down.
 */
#include "game/toolkit/pooling/TemplateSpawner.h"

namespace VARN::Toolkit::Pooling {

void TemplateSpawnerUtils::Clean(engine::GameObject* parent, engine::GameObject* instance) {
    if (!parent) {
        return;
    }
    if (instance && instance->parent() == parent) {
        PoolsManager::ReleaseObject(instance);
    }
    auto span = parent->children();
    std::vector<engine::GameObject*> snapshot(span.begin(), span.end());
    // The instance released above is either gone from the children or, if it was not pooled,
    // possibly still listed but destroyed, hence the test.
    for (engine::GameObject* child : snapshot) {
        if (!child->destroyed()) {
            PoolsManager::ReleaseObject(child);
        }
    }
}

void TemplateSpawnerBase::RecursiveSpawn(engine::GameObject* root) {
    if (!root) {
        return;
    }
    // The root spawns first, so spawners inside its new child are found by the search below.
    if (auto* own = root->GetComponent<TemplateSpawnerBase>()) {
        own->Spawn();
    }
    std::vector<TemplateSpawnerBase*> below;
    root->GetComponentsInChildren(below, true);
    // Handles, not pointers, because each recursive spawn can destroy objects later in the list.
    std::vector<engine::Handle<engine::GameObject>> objects;
    for (TemplateSpawnerBase* s : below) {
        if (&s->gameObject() != root) {
            objects.push_back(s->gameObject().handle());
        }
    }
    for (auto& h : objects) {
        // Spawning above may have sent some of them back to their pools.
        if (engine::GameObject* go = h.Get(); go && !go->destroyed() && go->IsDescendantOf(root)) {
            RecursiveSpawn(go);
        }
    }
}

} // namespace VARN::Toolkit::Pooling

/*
 * Finds the run configuration lazily and caches it, so the parent walk succeeds at most once per
 * component.
 */
#include "game/core/CoreBehaviour.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace horde {

const CoreDef* CoreBehaviour::GetCoreDef() {
    if (coreDef != nullptr) {
        return coreDef;
    }
    // Starts at this object itself, and passes over providers whose coreDef is null; a failed
    // search is repeated on the next call.
    for (const engine::GameObject* g = &gameObject(); g != nullptr; g = g->parent()) {
        if (auto* provider = g->GetComponent<CoreDefProvider>(); provider && provider->coreDef) {
            coreDef = provider->coreDef;
            return coreDef;
        }
    }
    engine::Log::Error("Object " + gameObject().name() +
                       " is a CoreBehaviour but not a child of a CoreDefProvider and cannot get a CoreDef "
                       "reference");
    return nullptr;
}

} // namespace horde

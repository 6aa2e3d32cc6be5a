/*
 * Keeps the scene's lists of enabled animator targets and camera shakers as raw, non-owning
 * pointers, so each component must remove itself before it is destroyed.
 */
#include "game/toolkit/fx/FXRegistry.h"

#include "engine/scene/Scene.h"

#include <algorithm>

namespace VARN::Toolkit {

namespace {
template <class T> void AddOnce(std::vector<T*>& list, T& item) {
    // Adding twice keeps one entry; a duplicate would be triggered twice.
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}
template <class T> void RemoveItem(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    // Removing an unregistered item does nothing.
    if (it != list.end()) {
        list.erase(it);
    }
}
} // namespace

FXRegistry& FXRegistry::Of(engine::Scene& scene) {
    // Creates the registry on first use.
    if (auto* r = scene.GetSystem<FXRegistry>()) {
        return *r;
    }
    return *scene.AddSystem<FXRegistry>();
}

void FXRegistry::Add(FXAnimatorTrigger& t) {
    AddOnce(triggers_, t);
}
void FXRegistry::Remove(FXAnimatorTrigger& t) {
    RemoveItem(triggers_, t);
}
void FXRegistry::Add(FXCamShake& s) {
    AddOnce(shakers_, s);
}
void FXRegistry::Remove(FXCamShake& s) {
    RemoveItem(shakers_, s);
}

} // namespace VARN::Toolkit

#pragma once
// Fills a reference once from the owner's object (or its ancestors / descendants).
//
//   if (!ComponentsUtils::GetRequiredComponent(*this, renderer_)) { log and give up }
//
// Each call keeps `field` when it is already set, else looks the component up and stores
// what it found; it answers whether `field` is now set.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace VARN::Toolkit::ComponentsUtils {

template <class T> bool GetRequiredComponent(const engine::Component& owner, T*& field) {
    if (field == nullptr) {
        field = owner.gameObject().GetComponent<T>();
    }
    return field != nullptr;
}

template <class T> bool GetRequiredComponentInParent(const engine::Component& owner, T*& field) {
    if (field == nullptr) {
        field = owner.gameObject().GetComponentInParent<T>();
    }
    return field != nullptr;
}

template <class T> bool GetRequiredComponentInChildren(const engine::Component& owner, T*& field) {
    if (field == nullptr) {
        field = owner.gameObject().GetComponentInChildren<T>(true);
    }
    return field != nullptr;
}

} // namespace VARN::Toolkit::ComponentsUtils

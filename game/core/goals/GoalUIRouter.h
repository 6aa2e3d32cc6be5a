/*
 * Keeps a map from widget class name to the object that carries the widget. Show creates or reuses
 * an instance and activates it, Get only looks it up, and the hiding methods deactivate it but
 * keep it for the next Show. Each widget type needs a kTypeName, which is the key for both the map
 * and the registry.
 */
#pragma once
// Shows the goal widgets: one instance per widget class, created on first use from the
// registry's template under `canvasParent`.
//
//   auto* w = router->Show<UIGoalTimer>();   // null, with an error, without a registry entry
//   router->HideAll();
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <map>
#include <string>
#include <vector>

namespace horde {

struct GoalHUDRegistry {
    struct Entry {
        std::string typeName; // widget class name
        std::string templateName;
    };
    std::vector<Entry> entries;

    // Template of the first entry for that class, or null.
    const std::string* GetTemplate(const std::string& typeName) const {
        for (const auto& e : entries) {
            if (e.typeName == typeName) {
                // Points into entries, so it is valid only until that vector changes.
                return &e.templateName;
            }
        }
        return nullptr;
    }
};
template <class V> void visit(GoalHUDRegistry::Entry& r, V& v) {
    v("typeName", r.typeName);
    v("template", r.templateName);
}
template <class V> void visit(GoalHUDRegistry& r, V& v) {
    v("entries", r.entries);
}

class GoalUIRouter : public engine::Component {
public:
    engine::GameObject* canvasParent = nullptr;
    // Not owned; it must stay alive as long as Show may be called.
    const GoalHUDRegistry* registry = nullptr;

    template <class T> T* Show() {
        T* w = Get<T>();
        // Also reached when an earlier instance was destroyed: its handle gives null, and the new
        // object's handle overwrites it below.
        if (w == nullptr) {
            const std::string* tmpl = registry ? registry->GetTemplate(T::kTypeName) : nullptr;
            if (tmpl == nullptr) {
                engine::Log::Error(std::string("GoalUIRouter: no template registered for ") + T::kTypeName);
                return nullptr;
            }
            engine::GameObject* parent = canvasParent ? canvasParent : &gameObject();
            w = scene().CreateObject(*tmpl, parent)->AddComponent<T>();
            instances_[T::kTypeName] = w->gameObject().handle();
        }
        // A reused widget may have been hidden by the previous goal.
        w->gameObject().SetActive(true);
        return w;
    }

    template <class T> T* Get() const {
        auto it = instances_.find(T::kTypeName);
        if (it == instances_.end()) {
            return nullptr;
        }
        engine::GameObject* go = it->second.Get();
        return go ? go->GetComponent<T>() : nullptr;
    }

    template <class T> void Hide() {
        if (T* w = Get<T>()) {
            w->Hide();
        }
    }

    void HideAll() {
        // Works on the objects, as the widget types are not known here; destroyed ones are
        // skipped.
        for (auto& [name, h] : instances_) {
            if (engine::GameObject* go = h.Get()) {
                go->SetActive(false);
            }
        }
    }

private:
    // The transparent comparator lets find take the kTypeName characters without building a
    // string.
    std::map<std::string, engine::Handle<engine::GameObject>, std::less<>> instances_;
};

} // namespace horde

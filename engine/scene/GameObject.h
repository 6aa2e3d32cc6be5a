#pragma once
// A node of the scene tree: a transform, an active flag, a layer and components.
//
//   GameObject* go = scene.CreateObject("Zombie", parent);
//   auto* z = go->AddComponent<Zombie>(args...);      // Awake, then OnEnable if active
//   go->GetComponent<Zombie>(); go->GetComponentInParent<T>(); go->GetComponentInChildren<T>();
//   go->SetActive(false);                               // OnDisable on the whole subtree
//   scene.Destroy(go);                                  // deferred to the end of the frame
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
namespace data {
class TemplateLibrary;
}

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // Layer 0..31, used by physics masks and camera culling.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activates or deactivates the subtree (OnEnable/OnDisable; deactivation stops the
    // components' sequences). Called again on the same object from inside one of those hooks, it
    // logs an error and does nothing.
    void SetActive(bool active);
    // True once Scene::Destroy was called on it or an ancestor.
    bool destroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    std::span<GameObject* const> children() const { return children_; }
    // Re-parents; keeps the world pose when `worldPositionStays`. A null parent makes it a root.
    // Refused with an error: a parent that is this object or below it, in another scene, or
    // destroyed, and re-parenting a destroyed object.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsDescendantOf(const GameObject* ancestor) const;
    // Child by name, or a path "a/b/c" below this object; null when absent.
    GameObject* Find(std::string_view path) const;
    // First descendant (depth first, self excluded) with that name.
    GameObject* FindDeep(std::string_view name) const;

    // Adds a component: Awake, then OnEnable when active. On a destroyed object the component
    // still wakes and is destroyed with the object.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = MakeComponent<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->destroyed_) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (!c->destroyed_) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    out.push_back(t);
                }
            }
        }
    }
    // Self first, then ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_) {
            if (T* t = g->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    // Self first, then descendants depth first; inactive objects skipped unless asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (GameObject* c : children_) {
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        GetComponents(out);
        for (GameObject* c : children_) {
            c->GetComponentsInChildren(out, includeInactive);
        }
    }
    std::span<const std::unique_ptr<Component>> components() const { return components_; }
    // Whether a live component here may hear trigger and collision hooks (Component.h).
    bool HearsContacts() const;

    Handle<GameObject> handle() const { return Handle<GameObject>::From(this); }

private:
    friend class Scene;
    friend class Component;
    friend class data::TemplateLibrary; // attaches a whole tree's components before waking any
    void AttachAsleep(std::unique_ptr<Component> component);
    void Wake(Component& c);
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void RefreshComponentLife(Component& c);

    Scene& scene_;
    std::string name_;
    std::string tag_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool changingActive_ = false;
    size_t sceneIndex_ = 0; // index in the scene's owner list
};

template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

} // namespace engine

#include "engine/scene/Scene.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
    Clear();
    sequences_.StopAll();
    systems_.clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent && parent->destroyed()) {
        Log::Warning("Scene: object " + raw->name() + " created under a destroyed parent; made a root");
        parent = nullptr;
    }
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        raw->activeInHierarchy_ = parent->activeInHierarchy();
        raw->transform_.Invalidate();
    } else {
        roots_.push_back(raw);
    }
    return raw;
}

void Scene::RootAdded(GameObject* o) {
    roots_.push_back(o);
}
void Scene::RootRemoved(GameObject* o) {
    std::erase(roots_, o);
}

void Scene::Register(Component& c) {
    components_.push_back(&c);
    pendingStart_.push_back(&c);
}

size_t Scene::ComponentCount() const {
    return static_cast<size_t>(
        std::count_if(components_.begin(), components_.end(), [](Component* c) { return c != nullptr; }));
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyed_) {
        return;
    }
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyed_ = true;
        for (GameObject* c : g->children_) {
            stack.push_back(c);
        }
    }
    pendingDestroy_.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed_) {
        return;
    }
    component->destroyed_ = true; // stops its hooks now; OnDisable/OnDestroy at frame end
    pendingComponentDestroy_.push_back(component);
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    c.destroyed_ = true;
    c.OnDestroy();
    sequences_.StopAllOf(&c);
    // By index: a system may be added while the systems run (services added on first use).
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->OnComponentDestroyed(c);
    }
    std::replace(components_.begin(), components_.end(), &c, static_cast<Component*>(nullptr));
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
}

void Scene::DestroyNow(GameObject* o) {
    std::vector<GameObject*> kids = o->children_;
    for (GameObject* child : kids) {
        DestroyNow(child);
    }
    for (size_t i = o->components_.size(); i-- > 0;) {
        DestroyComponentNow(*o->components_[i]);
    }
    if (o->parent_) {
        std::erase(o->parent_->children_, o);
        o->parent_ = nullptr;
    } else {
        std::erase(roots_, o);
    }
    o->children_.clear();
    o->components_.clear();
    auto it = std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
    if (it != objects_.end()) {
        // Swap-remove keeps teardown of many objects linear.
        std::iter_swap(it, objects_.end() - 1);
        objects_.pop_back();
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy hooks may destroy more; loop until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<Component*> comps;
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps) {
            GameObject* owner = c->owner_;
            if (owner->destroyed_) {
                continue; // goes with its object
            }
            DestroyComponentNow(*c);
            auto& list = owner->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<GameObject*> objs;
        objs.swap(pendingDestroy_);
        for (GameObject* g : objs) {
            // An ancestor destroyed in the same batch already freed it.
            bool stillThere =
                std::any_of(objects_.begin(), objects_.end(), [g](const auto& p) { return p.get() == g; });
            if (stillThere) {
                DestroyNow(g);
            }
        }
    }
    std::erase(components_, nullptr);
    std::erase(pendingStart_, nullptr);
}

void Scene::Clear() {
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots) {
        Destroy(r);
    }
    FlushDestroyed();
}

GameObject* Scene::Find(std::string_view name) const {
    for (GameObject* r : roots_) {
        if (r->name() == name) {
            return r;
        }
        if (GameObject* g = r->FindDeep(name)) {
            return g;
        }
    }
    return nullptr;
}

void Scene::Frame(double realDelta) {
    const int steps = clock_.Advance(realDelta);

    if (!pendingStart_.empty()) {
        std::vector<Component*> pending;
        pending.swap(pendingStart_);
        for (Component* c : pending) {
            if (!c || c->started_) {
                continue;
            }
            if (c->isActiveAndEnabled()) {
                c->started_ = true;
                c->Start();
            } else if (!c->destroyed_) {
                pendingStart_.push_back(c);
            }
        }
    }

    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) {
            c->Update();
        }
    }

    sequences_.Tick();
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->PostUpdate();
    }

    for (int step = 0; step < steps; ++step) {
        const size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) {
                c->FixedUpdate();
            }
        }
        for (size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->FixedStep(clock_.fixedDeltaTime());
        }
    }

    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) {
            c->LateUpdate();
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->PostLateUpdate();
    }

    FlushDestroyed();
}

} // namespace engine

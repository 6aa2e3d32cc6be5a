#include "engine/scene/Scene.h"

#include "engine/log/Log.h"
#include "engine/scene/detail/CallHook.h"

#include <algorithm>

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
    // OnDestroy hooks may create objects while the scene empties; a few rounds catch those.
    for (int round = 0; round < 8 && !objects_.empty(); ++round) {
        Clear();
    }
    if (!objects_.empty()) {
        Log::Error("Scene: objects kept being created during teardown; freed without their hooks");
    }
    sequences_.StopAll();
    objects_.clear();
    systems_.clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    if (parent && parent->destroyed()) {
        Log::Warning("Scene: object " + raw->name() + " created under a destroyed parent; made a root");
        parent = nullptr;
    }
    if (parent && &parent->scene() != this) {
        Log::Error("Scene: object " + raw->name() + " created under a parent of another scene; made a root");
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
    c.sceneSlot_ = components_.size();
    components_.push_back(&c);
    for (int h = 0; h < 3; ++h) {
        if (c.frameHooks_ & (1u << h)) {
            c.hookSlots_[h] = hookLists_[h].size();
            hookLists_[h].push_back(&c);
        }
    }
    pendingStart_.push_back(c.handle<Component>());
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
        // Its sequences stop now: nothing should keep acting on an object on its way out.
        for (const auto& c : g->components_) {
            sequences_.StopAllOf(c.get());
        }
        for (GameObject* c : g->children_) {
            stack.push_back(c);
        }
    }
    pendingDestroy_.push_back(object->handle());
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed_) {
        return;
    }
    component->destroyed_ = true; // stops its hooks now; OnDisable/OnDestroy at frame end
    sequences_.StopAllOf(component);
    pendingComponentDestroy_.push_back(component->handle<Component>());
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.finalized_) {
        return;
    }
    c.finalized_ = true;
    const std::string& name = c.owner_->name();
    if (c.live_) {
        c.live_ = false;
        detail::CallHook("OnDisable", name, [&] { c.OnDisable(); });
    }
    c.destroyed_ = true;
    if (c.awoken_) { // a component that never woke has nothing to undo
        detail::CallHook("OnDestroy", name, [&] { c.OnDestroy(); });
    }
    sequences_.StopAllOf(&c);
    // By index: a system may be added while the systems run (services added on first use).
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->OnComponentDestroyed(c);
    }
    if (c.sceneSlot_ < components_.size() && components_[c.sceneSlot_] == &c) {
        components_[c.sceneSlot_] = nullptr;
    }
    for (int h = 0; h < 3; ++h) {
        std::vector<Component*>& list = hookLists_[h];
        if (c.hookSlots_[h] < list.size() && list[c.hookSlots_[h]] == &c) {
            list[c.hookSlots_[h]] = nullptr;
        }
    }
}

void Scene::DestroyNow(GameObject* o) {
    // Children first. Nothing can join a destroyed subtree, so the list only shrinks.
    // Taken as a batch: erasing children one by one from the front is quadratic in their count.
    while (!o->children_.empty()) {
        std::vector<GameObject*> kids;
        kids.swap(o->children_);
        for (GameObject* kid : kids) {
            DestroyNow(kid);
        }
    }
    // Last added first; an OnDestroy may add components to this object, so loop until all are done.
    for (;;) {
        Component* next = nullptr;
        for (size_t i = o->components_.size(); i-- > 0;) {
            if (!o->components_[i]->finalized_) {
                next = o->components_[i].get();
                break;
            }
        }
        if (!next) {
            break;
        }
        DestroyComponentNow(*next);
    }
    if (o->parent_) {
        std::erase(o->parent_->children_, o);
        o->parent_ = nullptr;
    } else {
        std::erase(roots_, o);
    }
    o->components_.clear();
    const size_t index = o->sceneIndex_;
    if (index < objects_.size() && objects_[index].get() == o) {
        // Swap-remove keeps teardown of many objects linear.
        if (index + 1 != objects_.size()) {
            std::swap(objects_[index], objects_.back());
            objects_[index]->sceneIndex_ = index;
        }
        objects_.pop_back();
    }
}

void Scene::FlushDestroyed() {
    if (frameDepth_ > 0 || flushing_) {
        return; // the frame's end (or the flush in progress) picks it up
    }
    flushing_ = true;
    // OnDestroy hooks may destroy more; loop until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<Handle<Component>> comps;
        comps.swap(pendingComponentDestroy_);
        for (const Handle<Component>& h : comps) {
            Component* c = h.Get();
            if (!c || c->owner_->destroyed_) {
                continue; // already freed, or goes with its object
            }
            GameObject* owner = c->owner_;
            DestroyComponentNow(*c);
            std::erase_if(owner->components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<Handle<GameObject>> objs;
        objs.swap(pendingDestroy_);
        for (const Handle<GameObject>& h : objs) {
            // An ancestor destroyed in the same batch may already have freed it.
            if (GameObject* g = h.Get()) {
                DestroyNow(g);
            }
        }
    }
    if (std::find(components_.begin(), components_.end(), nullptr) != components_.end()) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) {
            components_[i]->sceneSlot_ = i;
        }
        for (int h = 0; h < 3; ++h) {
            std::vector<Component*>& list = hookLists_[h];
            std::erase(list, nullptr);
            for (size_t i = 0; i < list.size(); ++i) {
                list[i]->hookSlots_[h] = i;
            }
        }
    }
    flushing_ = false;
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

template <class F> void Scene::ForEachLive(int hook, F&& f) {
    // Components added during the loop are appended and not visited; freed ones are null.
    const std::vector<Component*>& list = hookLists_[hook];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->started_ && c->isActiveAndEnabled()) {
            f(*c);
        }
    }
}

void Scene::Frame(double realDelta) {
    ++frameDepth_;
    const int steps = clock_.Advance(realDelta);

    if (!pendingStart_.empty()) {
        // Components added but disabled wait here frame after frame; the two lists swap so
        // their capacity is kept and the wait allocates nothing (a nested frame uses its own).
        std::vector<Handle<Component>> nested;
        std::vector<Handle<Component>>& pending = frameDepth_ == 1 ? startScratch_ : nested;
        pending.clear();
        pending.swap(pendingStart_);
        for (const Handle<Component>& h : pending) {
            Component* c = h.Get();
            if (!c || c->started_ || c->destroyed_) {
                continue;
            }
            if (c->isActiveAndEnabled()) {
                c->started_ = true;
                detail::CallHook("Start", c->owner_->name(), [c] { c->Start(); });
            } else {
                pendingStart_.push_back(h);
            }
        }
    }

    ForEachLive(0, [](Component& c) { detail::CallHook("Update", c.owner_->name(), [&c] { c.Update(); }); });

    sequences_.Tick();
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->PostUpdate();
    }

    for (int step = 0; step < steps; ++step) {
        ForEachLive(1, [](Component& c) {
            detail::CallHook("FixedUpdate", c.owner_->name(), [&c] { c.FixedUpdate(); });
        });
        for (size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->FixedStep(clock_.fixedDeltaTime());
        }
    }

    ForEachLive(
        2, [](Component& c) { detail::CallHook("LateUpdate", c.owner_->name(), [&c] { c.LateUpdate(); }); });
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->PostLateUpdate();
    }

    --frameDepth_;
    FlushDestroyed();
}

} // namespace engine

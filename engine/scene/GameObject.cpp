/*
 * Keeps the scene tree and the life of its components in step. Changes to an active flag, a parent
 * or a component's enabled flag end in RefreshComponentLife, which compares what a component
 * should be with what it was last told and calls OnEnable or OnDisable only on a difference. State
 * is updated before the hooks run, because a hook may call back into these methods. Children are
 * raw pointers here, while components are owned by their object.
 */
#include "engine/scene/GameObject.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/detail/CallHook.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("GameObject: layer out of 0..31 ignored on " + name_);
        return;
    }
    layer_ = layer;
}

// An out-of-range layer changes nothing but logs a warning for each object in the subtree.
void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (GameObject* c : children_) {
        c->SetLayerRecursively(layer);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Reached only when a hook asks for the opposite state, such as SetActive(false) from an
    // OnEnable that this object's activation triggered. Asking for the current state has already
    // returned silently.
    if (changingActive_) {
        Log::Error("GameObject: " + name_ + " is already being activated or deactivated");
        return;
    }
    activeSelf_ = active;
    // Under an inactive parent only activeSelf_ changes; the hooks wait until the parent becomes
    // active.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Stops the walk where nothing changes: a child with activeSelf_ false stays inactive when its
    // parent is activated, so its subtree is not visited.
    if (now == activeInHierarchy_) {
        return;
    }
    // Must be set before the hooks, since isActiveAndEnabled reads it to decide which hook is due.
    activeInHierarchy_ = now;
    changingActive_ = true;
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The reference survives growth of the vector because each component is allocated
        // separately. A component added by a hook is woken at once, and live_ keeps this loop from
        // enabling it twice.
        Component& c = *components_[i];
        RefreshComponentLife(c);
        // Runs after OnDisable, and for disabled components too. SetEnabled(false) alone does not
        // stop sequences.
        if (!now) {
            scene_.sequences().StopAllOf(&c);
        }
    }
    // Hooks may re-parent children, so walk a snapshot; small families (the usual case, and
    // every pooled bullet or effect) snapshot on the stack so activation allocates nothing.
    constexpr size_t kInline = 16;
    GameObject* inlineKids[kInline];
    std::vector<GameObject*> heapKids;
    std::span<GameObject* const> kids;
    if (children_.size() <= kInline) {
        std::copy(children_.begin(), children_.end(), inlineKids);
        kids = std::span<GameObject* const>(inlineKids, children_.size());
    } else {
        heapKids = children_;
        kids = heapKids;
    }
    for (GameObject* child : kids) {
        // A child moved away by a hook has already been updated by SetParent against its new
        // parent.
        if (child->parent_ == this) {
            child->UpdateActiveInHierarchy(activeInHierarchy_);
        }
    }
    changingActive_ = false;
}

void GameObject::RefreshComponentLife(Component& c) {
    if (!c.awoken_) {
        return; // OnEnable never comes before Awake
    }
    bool shouldLive = c.isActiveAndEnabled();
    if (shouldLive && !c.live_) {
        // Set before the hook so that nested calls see the new state: an OnEnable that calls
        // SetEnabled(false) gets its OnDisable right there, inside OnEnable.
        c.live_ = true;
        detail::CallHook("OnEnable", name_, [&] { c.OnEnable(); });
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        detail::CallHook("OnDisable", name_, [&] { c.OnDisable(); });
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    AttachAsleep(std::move(component));
    Wake(c);
}

void GameObject::AttachAsleep(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set before Wake, because hooks reach the object, transform and scene
    // through it.
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_.Register(c);
}

void GameObject::Wake(Component& c) {
    // Destroyed before its turn (by an earlier Awake of the same tree): it never wakes.
    if (c.awoken_ || c.destroyed_) {
        return;
    }
    // Set before Awake runs, so a second Wake does nothing. A component that disables itself in
    // Awake gets no OnEnable until it is enabled again.
    c.awoken_ = true;
    detail::CallHook("Awake", name_, [&] { c.Awake(); });
    if (!c.destroyed_) {
        RefreshComponentLife(c);
    }
}

// Disabled components count as well; only destroyed ones are left out.
bool GameObject::HearsContacts() const {
    for (const auto& c : components_) {
        if (c->mayHearContacts_ && !c->destroyed_) {
            return true;
        }
    }
    return false;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* g = parent_; g; g = g->parent_) {
        if (g == ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // Prevents a cycle, which would make walks up or down the tree endless.
    if (parent == this || (parent && parent->IsDescendantOf(this))) {
        Log::Error("GameObject: cannot parent " + name_ + " under itself or its descendant");
        return;
    }
    if (parent && &parent->scene_ != &scene_) {
        Log::Error("GameObject: cannot parent " + name_ + " across scenes");
        return;
    }
    // A destroyed subtree is freed as a whole at the end of the frame: nothing may move into or
    // out of it, or the move would be freed with it or never freed.
    if (destroyed_ || (parent && parent->destroyed_)) {
        Log::Error("GameObject: cannot re-parent " + name_ + " to or from a destroyed object");
        return;
    }
    // Read before relinking, because the world pose depends on the old parent.
    glm::vec3 worldPos = transform_.position();
    glm::quat worldRot = transform_.rotation();
    glm::vec3 worldScale = transform_.lossyScale();

    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        scene_.RootRemoved(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        scene_.RootAdded(this);
    }
    transform_.Invalidate();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        glm::vec3 ps = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0f);
        // Local scale is world scale divided by the parent's: world 2 under a parent of 4 gives
        // 0.5. When the parent's scale is about zero, the world value is kept to avoid dividing by
        // it.
        auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-8f ? a / b : a; };
        transform_.SetLocalScale(
            {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    // Comes last so that hooks see the new parent and the final pose.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    // Takes one name per round: "a/b" looks for child "a", then "b" below it. The first match at
    // each level is final, so a second child named "a" is never tried. An empty path gives null.
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : current->children_) {
            if (c->name_ == part) {
                next = c;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over a direct second child.
GameObject* GameObject::FindDeep(std::string_view name) const {
    for (GameObject* c : children_) {
        if (c->name_ == name) {
            return c;
        }
        if (GameObject* g = c->FindDeep(name)) {
            return g;
        }
    }
    return nullptr;
}

// Component members that need the full GameObject/Scene.
Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Before it is attached a component has no owner, so only the flag is stored, and Wake acts on
    // it later.
    if (owner_) {
        owner_->RefreshComponentLife(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

SequenceId Component::StartSequence(Task task) {
    // The enabled flag is not checked: a disabled component on an active object may still start
    // sequences.
    if (destroyed_ || !owner_ || owner_->destroyed() || !owner_->activeInHierarchy()) {
        Log::Error("Sequence not started: its component on " + (owner_ ? owner_->name() : std::string("?")) +
                   " is inactive or destroyed");
        return {};
    }
    return scene().sequences().Start(std::move(task), this);
}
void Component::StopSequence(SequenceId id) {
    scene().sequences().Stop(id);
}
void Component::StopAllSequences() {
    scene().sequences().StopAllOf(this);
}

namespace detail {
void LogHookException(const char* hook, const std::string& objectName, const char* what) {
    Log::Error(std::string(hook) + " of a component on " + objectName + " threw: " + what);
}
} // namespace detail

} // namespace engine

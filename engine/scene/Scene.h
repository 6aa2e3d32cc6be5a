#pragma once
// The scene: owns every GameObject, the clock, the sequences and the scene systems, and runs a
// frame when its caller asks.
//
// Frame(realDelta) runs, in this order:
//   1. clock advance (scaled delta, fixed-step count)
//   2. Start of components enabled since the last frame (in the order they were added)
//   3. Update of every active, enabled, started component (in the order they were added)
//   4. timed sequences (Task.h)
//   5. systems' PostUpdate
//   6. each fixed step: FixedUpdate of components, then systems' FixedStep (physics)
//   7. LateUpdate of components, then systems' PostLateUpdate
//   8. deferred destruction: OnDisable then OnDestroy of each component of each destroyed
//      object (children before parents, components last added first), then the objects are
//      freed and their handles null. Objects destroyed by those hooks go in the same pass.
// Components added during a frame get Start at the next frame. A destroyed object keeps its
// hooks running until the end of the frame (its sequences stop at once); a destroyed component
// stops at once. An exception thrown by a hook is logged as an error and the frame goes on.
#include "engine/loop/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/sequence/SequenceRunner.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Creates an active object under `parent` (a root when null) at the parent's origin. A
    // destroyed parent or one of another scene is logged and the object made a root.
    GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // Marks the object and its subtree destroyed; freed at the end of the frame. Safe to call
    // twice or on null.
    void Destroy(GameObject* object);
    // Removes a single component at the end of the frame.
    void Destroy(Component* component);
    // Runs deferred destruction now. Inside a frame (from a hook or a sequence) it waits for
    // the frame's end instead, so the loops in progress never see freed components.
    void FlushDestroyed();
    // Destroys every object: at once between frames, at the end of the frame inside one.
    void Clear();

    void Frame(double realDelta);

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    SequenceRunner& sequences() { return sequences_; }

    // Systems: owned by the scene, stepped in the order added.
    template <class T, class... Args> T* AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        systems_.push_back(std::move(s));
        return raw;
    }
    template <class T> T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                return t;
            }
        }
        return nullptr;
    }

    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }
    size_t ComponentCount() const;
    // First root-level or nested object with this name (depth first).
    GameObject* Find(std::string_view name) const;
    template <class T> T* FindComponent(bool includeInactive = false) const {
        for (GameObject* r : roots_) {
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (GameObject* r : roots_) {
            r->GetComponentsInChildren<T>(out, includeInactive);
        }
    }

private:
    friend class GameObject;
    friend class Component;
    void Register(Component& c);
    void RootAdded(GameObject* o);
    void RootRemoved(GameObject* o);
    void DestroyNow(GameObject* o);
    void DestroyComponentNow(Component& c);
    template <class F> void ForEachLive(int hook, F&& f);

    Clock clock_;
    SequenceRunner sequences_{clock_};
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_; // in order added; null entries compacted at frame end
    // The components declaring Update, FixedUpdate, LateUpdate, in the same order and compacted
    // with it: most components declare none of them.
    std::vector<Component*> hookLists_[3];
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Component>> startScratch_; // reused by Frame for pendingStart_
    std::vector<Handle<GameObject>> pendingDestroy_;
    std::vector<Handle<Component>> pendingComponentDestroy_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    int frameDepth_ = 0;
    bool flushing_ = false;
};

} // namespace engine

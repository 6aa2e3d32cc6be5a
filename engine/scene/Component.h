#pragma once
// Behaviour attached to a GameObject.
//
// Hooks, in the order the scene calls them (see Scene.h for the frame):
//   Awake        once, when the component is added (even on an inactive object)
//   OnEnable     when it becomes active and enabled (right after Awake if it already is)
//   Start        once, before its first Update, at the start of the first frame it is enabled
//   Update       every frame, while active and enabled
//   FixedUpdate  every fixed step of the frame (after Update), while active and enabled
//   LateUpdate   every frame after the fixed steps
//   OnDisable    when it stops being active and enabled (deactivation, disable, destroy)
//   OnDestroy    once, at the end of the frame in which it or its object was destroyed (only
//                for a component that woke)
// An exception thrown by a hook is logged as an error; the hook ends there and the frame goes on.
// Trigger and collision hooks run after each physics step, on both objects.
#include "engine/scene/Handle.h"
#include "engine/sequence/SequenceRunner.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy (and not destroyed).
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

    template <class T> T* GetComponent() const;

    // Whether this component may hear trigger and collision hooks: false only for a type known
    // to keep all three of Component's empty ones (see MakeComponent). Physics skips the contact
    // tests of trigger pairs on objects where no component may hear them.
    bool mayHearContacts() const { return mayHearContacts_; }

    // Timed sequences owned by this component (stopped when it is destroyed or its object
    // deactivated). Starting one on an inactive or destroyed component logs an error, drops the
    // task and returns a null id.
    SequenceId StartSequence(Task task);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    template <class T> Handle<T> handle() const { return Handle<T>::From(static_cast<const T*>(this)); }

private:
    friend class GameObject;
    friend class Scene;
    template <class T, class... Args> friend std::unique_ptr<T> MakeComponent(Args&&... args);
    GameObject* owner_ = nullptr;
    bool mayHearContacts_ = true;     // unknown types count as hearing
    uint8_t frameHooks_ = 0x7;        // Update, FixedUpdate, LateUpdate declared (unknown: all)
    size_t hookSlots_[3] = {0, 0, 0}; // indices in the scene's per-hook lists
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable delivered and OnDisable not yet
    bool destroyed_ = false;
    bool finalized_ = false; // OnDestroy delivered; freed with its object or at frame end
    size_t sceneSlot_ = 0;   // index in the scene's update list
};

// True when T, or a class between it and Component, declares one of the contact hooks (a hook
// declared out of reach counts as declared).
template <class T>
constexpr bool kMayHearContacts = [] {
    if constexpr (requires {
                      &T::OnTriggerEnter;
                      &T::OnTriggerExit;
                      &T::OnCollisionEnter;
                  }) {
        return !std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)> ||
               !std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Component::OnTriggerExit)> ||
               !std::is_same_v<decltype(&T::OnCollisionEnter), decltype(&Component::OnCollisionEnter)>;
    } else {
        return true;
    }
}();

// Bit 0, 1, 2: T (or a class between it and Component) declares Update, FixedUpdate,
// LateUpdate. The scene calls each per-frame hook only on the components that declare it.
template <class T>
constexpr uint8_t kFrameHooks = [] {
    if constexpr (requires {
                      &T::Update;
                      &T::FixedUpdate;
                      &T::LateUpdate;
                  }) {
        return static_cast<uint8_t>(
            (std::is_same_v<decltype(&T::Update), decltype(&Component::Update)> ? 0 : 1) |
            (std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)> ? 0 : 2) |
            (std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)> ? 0 : 4));
    } else {
        return static_cast<uint8_t>(0x7);
    }
}();

// A new component of type T that knows which hooks it declares (AddComponent and the template
// registry create through it; a component made otherwise counts as declaring them all).
template <class T, class... Args> std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->mayHearContacts_ = kMayHearContacts<T>;
    c->frameHooks_ = kFrameHooks<T>;
    return c;
}

} // namespace engine

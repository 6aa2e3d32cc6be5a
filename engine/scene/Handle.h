#pragma once
// Weak references across objects.
//
//   engine::Handle<Zombie> h = zombie->handle<Zombie>();   // or Handle<Zombie>::From(ptr)
//   if (Zombie* z = h.Get()) { ... }                       // null once the target is destroyed
//
// A handle is a value {index, generation}; index 0 is null. Every access checks the generation,
// so a handle to a destroyed or reused slot reads as null. Handles are cheap to copy and compare.
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Slot table shared by every object that can be referred to by handle (objects and components).
// Single-threaded like the rest of the engine.
struct HandleSlots {
    static void Acquire(Object* obj, uint32_t& index, uint32_t& generation);
    static void Release(uint32_t index);
    static Object* Resolve(uint32_t index, uint32_t generation);
};
} // namespace detail

// Base of everything a handle can refer to.
class Object {
public:
    Object() { detail::HandleSlots::Acquire(this, handleIndex_, handleGeneration_); }
    virtual ~Object() { detail::HandleSlots::Release(handleIndex_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleIndex() const { return handleIndex_; }
    uint32_t handleGeneration() const { return handleGeneration_; }

private:
    uint32_t handleIndex_ = 0;
    uint32_t handleGeneration_ = 0;
};

template <class T> class Handle {
public:
    Handle() = default;
    static Handle From(const T* target) {
        Handle h;
        if (target) {
            h.index_ = static_cast<const Object*>(target)->handleIndex();
            h.generation_ = static_cast<const Object*>(target)->handleGeneration();
        }
        return h;
    }
    explicit Handle(const T* target) : Handle(From(target)) {}

    T* Get() const {
        if (index_ == 0) {
            return nullptr;
        }
        return static_cast<T*>(detail::HandleSlots::Resolve(index_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return index_ == 0; }
    void Reset() { index_ = generation_ = 0; }

    // Converts to a handle of a base class.
    template <class U>
    requires std::is_base_of_v<U, T>
    operator Handle<U>() const { return Handle<U>::FromRaw(index_, generation_); }
    static Handle FromRaw(uint32_t index, uint32_t generation) {
        Handle h;
        h.index_ = index;
        h.generation_ = generation;
        return h;
    }

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }
    friend bool operator==(const Handle& a, const Handle& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine

template <class T> struct std::hash<engine::Handle<T>> {
    size_t operator()(const engine::Handle<T>& h) const noexcept {
        return (static_cast<size_t>(h.index()) << 32) ^ h.generation();
    }
};

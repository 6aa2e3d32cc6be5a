#pragma once
// Timed sequences on C++20 coroutines.
//
//   engine::Task EndOfWave(MyComp* self) {
//       co_await engine::WaitSeconds(1.5f);      // game time: slowed by the time scale
//       co_await engine::WaitRealSeconds(0.5f);  // unscaled time
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([&] { return self->ready; });
//       co_await SubSequence(self);               // a nested Task runs inside this one
//   }
//   SequenceId id = scene.sequences().Start(EndOfWave(this), this);  // or component helpers
//
// Rules:
// - A started sequence runs at once up to its first wait.
// - Waits are checked once per frame, after Update (Scene.h). A wait of 0 (or a negative one)
//   resumes at the next check, never in the same frame it was entered, whatever the time scale.
// - Under a time scale of 0 positive scaled waits never elapse; real waits, frame waits and
//   conditions go on.
// - A nested Task starts when awaited and the awaiting sequence goes on when it ends.
// - A sequence owned by a component stops (its frame destroyed, nothing more runs) when the
//   component or its object is destroyed or the object deactivated; Stop(id) stops one
//   sequence. A sequence that stops itself runs on to its next wait, then ends there.
// - An exception escaping a sequence (or a nested task, or a WaitUntil condition) is logged as an
//   error and ends that sequence only.
#include <coroutine>
#include <functional>

namespace engine {

namespace detail {
struct SequenceRecord;
// The record of the sequence being resumed; awaitables register their wait on it.
SequenceRecord* CurrentSequence();
void SetWaitScaled(SequenceRecord* r, float seconds, std::coroutine_handle<> h);
void SetWaitReal(SequenceRecord* r, float seconds, std::coroutine_handle<> h);
void SetWaitFrame(SequenceRecord* r, std::coroutine_handle<> h);
void SetWaitUntil(SequenceRecord* r, std::function<bool()> pred, std::coroutine_handle<> h);
} // namespace detail

class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        bool failed = false;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                // A failed nested task does not hand control back: the whole sequence ends.
                auto c = h.promise().continuation;
                return c && !h.promise().failed ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a Task runs it inside the awaiting sequence.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() const noexcept {}

    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    std::coroutine_handle<promise_type> handle_;
};

// Both waits take their time through a constructor so that `WaitSeconds(0.5f)` and
// `WaitSeconds{0.5f}` build on every toolchain, older ones included.
struct WaitSeconds {
    constexpr explicit WaitSeconds(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SetWaitScaled(detail::CurrentSequence(), seconds, h);
    }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    constexpr explicit WaitRealSeconds(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SetWaitReal(detail::CurrentSequence(), seconds, h);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SetWaitFrame(detail::CurrentSequence(), h);
    }
    void await_resume() const noexcept {}
};

// Resumes at the first check where `pred` holds (checked from the next frame on).
struct WaitUntil {
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        detail::SetWaitUntil(detail::CurrentSequence(), std::move(pred), h);
    }
    void await_resume() const noexcept {}
};

} // namespace engine

/*
 * Drives coroutine sequences, with one record for each: Start takes over a task's frame and runs
 * it to its first wait, and Tick later checks that wait against the clock and resumes what is due.
 * Awaitables find the current record through g_current, which Resume sets around the coroutine,
 * and write their wait and resume point onto it. Stopping only marks a record finished. Compact
 * destroys the frames, and is called only while busy_ is 0, because destroying a coroutine that is
 * still executing is undefined behaviour.
 */
#include "engine/sequence/SequenceRunner.h"

#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace engine {
namespace detail {

enum class WaitKind { None, Scaled, Real, Frame, Until };

// One started sequence. Which wait fields count depends on wait: until for Scaled and Real, pred
// for Until, and frame for each kind but None.
struct SequenceRecord {
    uint64_t id = 0;
    Handle<Component> owner; // null = scene-owned
    // Owns the outermost frame. Nested tasks held as objects in an awaiting frame are destroyed
    // along with it.
    std::coroutine_handle<Task::promise_type> root;
    // The innermost suspended coroutine, which differs from root while a nested task is waiting.
    std::coroutine_handle<> resumePoint;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    uint64_t frame = 0;
    std::function<bool()> pred;
    bool finished = false;
    bool failed = false;
    const Clock* clock = nullptr;
};

namespace {
SequenceRecord* g_current = nullptr;
}

SequenceRecord* CurrentSequence() {
    return g_current;
}

static void Prepare(SequenceRecord* r, std::coroutine_handle<> h) {
    if (!r) {
        Log::Error("Sequence: a wait was awaited outside a running sequence");
        return;
    }
    r->resumePoint = h;
    r->frame = r->clock->frameCount();
    // Drops the condition of an earlier WaitUntil together with whatever it captured.
    r->pred = nullptr;
}

void SetWaitScaled(SequenceRecord* r, float seconds, std::coroutine_handle<> h) {
    Prepare(r, h);
    if (r) {
        r->wait = WaitKind::Scaled;
        // A zero, negative or NaN value fails the comparison and adds nothing, so the wait is due
        // at the next frame's check.
        r->until = r->clock->time() + (seconds > 0 ? seconds : 0.0);
    }
}
void SetWaitReal(SequenceRecord* r, float seconds, std::coroutine_handle<> h) {
    Prepare(r, h);
    if (r) {
        r->wait = WaitKind::Real;
        r->until = r->clock->unscaledTime() + (seconds > 0 ? seconds : 0.0);
    }
}
void SetWaitFrame(SequenceRecord* r, std::coroutine_handle<> h) {
    Prepare(r, h);
    if (r) {
        r->wait = WaitKind::Frame;
    }
}
void SetWaitUntil(SequenceRecord* r, std::function<bool()> pred, std::coroutine_handle<> h) {
    Prepare(r, h);
    if (r) {
        r->wait = WaitKind::Until;
        r->pred = std::move(pred);
    }
}

} // namespace detail

void Task::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception being handled so that its type picks the message.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Sequence ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Sequence ended by an unknown exception");
    }
    failed = true;
    if (auto* r = detail::CurrentSequence()) {
        // A failed nested task leaves the root suspended rather than done, so Resume needs this
        // flag to end the record.
        r->failed = true;
    }
}

using detail::SequenceRecord;
using detail::WaitKind;

SequenceRunner::SequenceRunner(const Clock& clock) : clock_(clock) {}

SequenceRunner::~SequenceRunner() {
    StopAll();
}

void SequenceRunner::Resume(SequenceRecord& r) {
    // Saved because a running sequence may start another, which nests Resume; the outer one must
    // be current again for its next wait.
    SequenceRecord* previous = detail::g_current;
    detail::g_current = &r;
    ++busy_;
    // Cleared first so that, once the coroutine returns here, None can only mean that no wait was
    // registered.
    r.wait = WaitKind::None;
    auto point = r.resumePoint;
    r.resumePoint = {};
    point.resume();
    --busy_;
    detail::g_current = previous;
    if (r.failed || r.root.done()) {
        r.finished = true;
    } else if (r.wait == WaitKind::None) {
        // Suspended on something that is not one of our waits: nothing would ever resume it.
        Log::Error("Sequence suspended on an unknown awaitable; stopped");
        r.finished = true;
    }
}

SequenceId SequenceRunner::Start(Task task, const Component* owner) {
    if (!task.valid()) {
        return {};
    }
    auto rec = std::make_unique<SequenceRecord>();
    rec->id = nextId_++;
    rec->clock = &clock_;
    rec->owner = Handle<Component>::From(owner);
    rec->root = task.Release();
    rec->resumePoint = rec->root;
    SequenceRecord& r = *rec;
    records_.push_back(std::move(rec));
    SequenceId id{r.id};
    Resume(r);
    if (r.finished && busy_ == 0) {
        Compact();
    }
    return id;
}

void SequenceRunner::Stop(SequenceId id) {
    bool any = false;
    for (auto& r : records_) {
        if (r->id == id.value && !r->finished) {
            // Only a mark, so a sequence may stop itself: it runs on to its next suspension, and
            // Tick skips it afterwards.
            r->finished = true;
            any = true;
        }
    }
    if (any && busy_ == 0) {
        Compact();
    }
}

void SequenceRunner::StopAllOf(const Component* owner) {
    if (!owner) {
        return;
    }
    // Called for every component an object deactivation or destruction touches: cheap when the
    // component owns nothing.
    bool any = false;
    for (auto& r : records_) {
        if (!r->finished && r->owner.index() == owner->handleIndex() &&
            r->owner.generation() == owner->handleGeneration()) {
            r->finished = true;
            any = true;
        }
    }
    if (any && busy_ == 0) {
        Compact();
    }
}

bool SequenceRunner::IsRunning(SequenceId id) const {
    for (const auto& r : records_) {
        if (r->id == id.value) {
            return !r->finished;
        }
    }
    return false;
}

size_t SequenceRunner::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished; }));
}

void SequenceRunner::Tick() {
    ++busy_;
    // Index loop: sequences started while ticking are appended and first checked next frame.
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        // The record lives on the heap, so this reference survives records_ growing when a resumed
        // sequence starts another; nothing is erased while busy_ is raised.
        SequenceRecord& r = *records_[i];
        if (r.finished) {
            continue;
        }
        if (!r.owner.IsNull()) {
            const Component* owner = r.owner.Get();
            if (!owner || owner->destroyed() || owner->gameObject().destroyed()) {
                r.finished = true; // owner gone or on its way out
                continue;
            }
        }
        bool due = false;
        switch (r.wait) {
        case WaitKind::Scaled:
            // A 1.5 s wait entered at time 10 has until 11.5 and resumes at the first check from
            // there on. The tolerance absorbs tiny rounding differences, and the frame test keeps
            // a zero wait from ending in the frame it began.
            due = clock_.time() >= r.until - 1e-9 && clock_.frameCount() > r.frame;
            break;
        case WaitKind::Real:
            due = clock_.unscaledTime() >= r.until - 1e-9 && clock_.frameCount() > r.frame;
            break;
        case WaitKind::Frame:
            due = clock_.frameCount() > r.frame;
            break;
        case WaitKind::Until:
            due = clock_.frameCount() > r.frame && CheckCondition(r);
            break;
        case WaitKind::None:
            break;
        }
        // The condition itself may have stopped this sequence, so finished is tested again after
        // CheckCondition.
        if (due && !r.finished) {
            Resume(r);
        }
    }
    --busy_;
    if (busy_ == 0) {
        Compact();
    }
}

void SequenceRunner::Compact() {
    if (compacting_) {
        return;
    }
    compacting_ = true;
    // Destroying a frame runs its locals' destructors, which may start or stop sequences: take
    // the finished records out first, then destroy them.
    while (std::any_of(records_.begin(), records_.end(), [](const auto& r) { return r->finished; })) {
        // Destructors run below may finish further records, which are not compacted while busy_ is
        // raised; the loop then goes round again.
        std::vector<std::unique_ptr<SequenceRecord>> dead;
        // Stable, so live records keep their start order, which is the order Tick resumes them in.
        auto split = std::stable_partition(records_.begin(), records_.end(),
                                           [](const auto& r) { return !r->finished; });
        std::move(split, records_.end(), std::back_inserter(dead));
        records_.erase(split, records_.end());
        ++busy_;
        for (auto& r : dead) {
            if (r->root) {
                auto root = r->root;
                r->root = {};
                root.destroy();
            }
        }
        --busy_;
    }
    compacting_ = false;
}

bool SequenceRunner::CheckCondition(SequenceRecord& r) {
    if (!r.pred) {
        return true;
    }
    try {
        return r.pred();
    } catch (const std::exception& e) {
        Log::Error(std::string("Sequence ended by an exception in its condition: ") + e.what());
    } catch (...) {
        Log::Error("Sequence ended by an unknown exception in its condition");
    }
    r.failed = true;
    r.finished = true;
    return false;
}

void SequenceRunner::StopAll() {
    for (auto& r : records_) {
        r->finished = true;
    }
    if (busy_ == 0) {
        Compact();
    }
}

} // namespace engine

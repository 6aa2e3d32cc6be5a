#pragma once
// Runs the scene's timed sequences (see Task.h for the rules).
#include "engine/scene/Handle.h"
#include "engine/sequence/Task.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Clock;
class Component;

struct SequenceId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(SequenceId a, SequenceId b) { return a.value == b.value; }
};

class SequenceRunner {
public:
    explicit SequenceRunner(const Clock& clock);
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Starts `task` at once (runs to its first wait). `owner` may be null (scene-owned).
    // Returns an id; a task that finished at once returns an id that is no longer running; an
    // empty task returns a null id.
    SequenceId Start(Task task, const Component* owner = nullptr);
    // Stops one sequence; an unknown or finished id does nothing. Safe from inside a sequence.
    void Stop(SequenceId id);
    // Stops every sequence owned by `owner` (null does nothing).
    void StopAllOf(const Component* owner);
    bool IsRunning(SequenceId id) const;
    size_t RunningCount() const;

    // Checks every wait and resumes those that are due. Called by the scene once a frame.
    void Tick();
    void StopAll();

private:
    const Clock& clock_;
    std::vector<std::unique_ptr<detail::SequenceRecord>> records_;
    uint64_t nextId_ = 1;
    int busy_ = 0; // >0 while resuming or ticking: frames are only destroyed when idle
    bool compacting_ = false;
    void Resume(detail::SequenceRecord& r);
    void Compact();
    static bool CheckCondition(detail::SequenceRecord& r);
};

} // namespace engine

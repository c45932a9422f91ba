#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/time/coroutine.h"

namespace marbo {

class Component;

/// Runs the delayed sequences of every component, resuming each when what it waits for has come.
class Scheduler {
public:
    ~Scheduler();
    /// Registers a sequence for `owner` and runs it up to its first wait; returns its id.
    SequenceId Start(Component& owner, Coroutine routine);
    void Stop(SequenceId id);
    /// Ends every sequence the component owns.
    void StopOwnedBy(const Component& owner);
    bool IsRunning(SequenceId id) const;
    /// Resumes sequences waiting for a physics step (after the step's contact events).
    void RunPhysicsStepWaits();
    /// Resumes sequences whose game or real time, next frame, predicate or awaited sequence has come.
    void RunFrameWaits();
    size_t Count() const { return m_entries.size(); }
    void Clear();

    /// The scheduler of the current engine (set by Engine).
    static Scheduler*& Current();
    /// The id given to a child sequence started from inside await_transform.
    SequenceId StartChild(Coroutine routine);

private:
    struct Entry {
        SequenceId id;
        Coroutine::Handle handle;
        Handle<Component> owner;
        bool dead = false;
    };
    bool Ready(const Entry& e, bool physicsStep) const;
    void Resume(size_t index);
    void Sweep();

    std::vector<Entry> m_entries;
    SequenceId m_nextId = 1;
    SequenceId m_running = 0;
    Handle<Component> m_runningOwner;
    int m_depth = 0;
};

}  // namespace marbo

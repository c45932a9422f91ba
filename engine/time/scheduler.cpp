/*
 * Keeps component-owned coroutines suspended until their wait is over, then resumes them. Each
 * co_await goes through await_transform, which stores the kind of wait and its wake condition in
 * the promise; Ready tests those fields later and Resume continues the frame. Start runs a new
 * sequence to its first wait at once, while the two Run passes poll the suspended ones. Ended
 * entries are first marked dead, and Sweep destroys their frames once m_depth is back to zero.
 */
#include "engine/time/scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace marbo {

using Awaiter = Coroutine::promise_type::Awaiter;

namespace {
int64_t Frame() {
    return Time::Current()->frameCount;
}
}  // namespace

// Rethrows only to learn the exception's type. Returning normally takes the coroutine to its final
// suspend, so Resume sees it as done and a sequence awaiting it continues as after a normal end.
void Coroutine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Sequence stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Sequence stopped by an unknown exception");
    }
}

Awaiter Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::GameSeconds;
    // Inside a physics step timeAsDouble is the fixed time: a 0.5 s wait begun at fixed time 3.0
    // wakes at 3.5.
    wakeAt = Time::timeAsDouble() + w.seconds;
    suspendedFrame = Frame();
    return {false};
}

Awaiter Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealSeconds;
    wakeAt = Time::Current()->unscaledTime + w.seconds;
    suspendedFrame = Frame();
    return {false};
}

Awaiter Coroutine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    suspendedFrame = Frame();
    return {false};
}

Awaiter Coroutine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = WaitKind::PhysicsStep;
    suspendedFrame = Frame();
    return {false};
}

Awaiter Coroutine::promise_type::await_transform(WaitUntil w) {
    // A predicate that already holds does not suspend at all. An empty one does suspend, and Ready
    // then counts it as fulfilled.
    if (w.predicate && w.predicate()) return {true};
    wait = WaitKind::Until;
    until = std::move(w.predicate);
    suspendedFrame = Frame();
    return {false};
}

Awaiter Coroutine::promise_type::await_transform(Coroutine&& child) {
    Scheduler* s = Scheduler::Current();
    // The child runs to its first wait inside this call. If it ends without waiting, or could not
    // be started (id 0), IsRunning is false and the parent goes straight on.
    const SequenceId id = s->StartChild(std::move(child));
    if (!s->IsRunning(id)) return {true};
    wait = WaitKind::Sequence;
    awaited = id;
    suspendedFrame = Frame();
    return {false};
}

Scheduler*& Scheduler::Current() {
    static Scheduler* current = nullptr;
    return current;
}

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Clear() {
    // Coroutine handles do not free their frames, so each must be destroyed before the entries go.
    for (Entry& e : m_entries)
        if (e.handle) e.handle.destroy();
    m_entries.clear();
}

SequenceId Scheduler::Start(Component& owner, Coroutine routine) {
    // From here the entry owns the frame; the emptied `routine` no longer destroys it.
    Coroutine::Handle h = routine.Release();
    if (!h) return 0;
    const SequenceId id = m_nextId++;
    // Registered before it first runs, so that code inside the sequence can already find and stop
    // it by owner.
    m_entries.push_back({id, h, Handle<Component>(&owner)});
    Resume(m_entries.size() - 1);
    Sweep();
    return id;
}

SequenceId Scheduler::StartChild(Coroutine routine) {
    // A child shares the owner of the sequence that starts it, so StopOwnedBy ends both.
    Component* owner = m_runningOwner.Get();
    if (!owner) return 0;
    return Start(*owner, std::move(routine));
}

void Scheduler::Stop(SequenceId id) {
    // A sequence may stop itself: its entry is marked here, but the frame has to survive until the
    // code running in it suspends.
    for (Entry& e : m_entries)
        if (e.id == id) e.dead = true;
    Sweep();
}

void Scheduler::StopOwnedBy(const Component& owner) {
    const Handle<Component> h(&owner);
    for (Entry& e : m_entries)
        if (e.owner == h) e.dead = true;
    Sweep();
}

bool Scheduler::IsRunning(SequenceId id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.id == id && !e.dead; });
}

bool Scheduler::Ready(const Entry& e, bool physicsStep) const {
    const Coroutine::promise_type& p = e.handle.promise();
    if (physicsStep) return p.wait == WaitKind::PhysicsStep;
    // Holds back even a zero-second wait: suspended in frame 10, it resumes in frame 11 at the
    // earliest.
    const bool laterFrame = Frame() > p.suspendedFrame;
    switch (p.wait) {
        case WaitKind::GameSeconds:
            return laterFrame && Time::Current()->time >= p.wakeAt;
        case WaitKind::RealSeconds:
            return laterFrame && Time::Current()->unscaledTime >= p.wakeAt;
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::Until:
            return !p.until || p.until();
        case WaitKind::Sequence:
            // Also true when the awaited sequence was stopped rather than finished, so the waiting
            // one is not left hanging.
            return !IsRunning(p.awaited);
        default:
            return false;
    }
}

void Scheduler::Resume(size_t index) {
    Entry& e = m_entries[index];
    if (e.dead) return;
    // The coroutine body would otherwise run on behalf of a component that no longer exists.
    if (!e.owner) {
        e.dead = true;
        return;
    }
    // Resumes nest when a sequence starts or awaits another, so the outer owner is put back
    // afterwards for StartChild.
    const SequenceId prevRunning = m_running;
    const Handle<Component> prevOwner = m_runningOwner;
    m_running = e.id;
    m_runningOwner = e.owner;
    // Copied because a sequence started during the resume can reallocate m_entries and leave `e`
    // dangling.
    Coroutine::Handle h = e.handle;
    h.promise().wait = WaitKind::None;
    ++m_depth;
    h.resume();
    --m_depth;
    m_running = prevRunning;
    m_runningOwner = prevOwner;
    if (!h.done()) return;
    // The vector may have grown while the sequence ran; look the entry up again.
    SequenceId finished = 0;
    for (Entry& again : m_entries)
        if (again.handle == h) {
            // Only marked, not erased, because callers may be walking the list by index.
            again.dead = true;
            finished = again.id;
        }
    // A sequence waiting for this one goes on at once, in the frame the awaited one ended.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // Chains unwind by recursion: if A awaits B and B awaits C, the end of C resumes B, and if
        // B then ends, A resumes too.
        const Entry& w = m_entries[i];
        if (!w.dead && w.handle.promise().wait == WaitKind::Sequence &&
            w.handle.promise().awaited == finished)
            Resume(i);
    }
}

void Scheduler::RunPhysicsStepWaits() {
    // Held depth: a predicate or a step started from here may stop sequences, which must not sweep the list
    // while it is walked by index.
    ++m_depth;
    // Sequences added during the walk lie beyond `n` and are left for a later pass.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i)
        if (!m_entries[i].dead && Ready(m_entries[i], true)) Resume(i);
    --m_depth;
    Sweep();
}

void Scheduler::RunFrameWaits() {
    ++m_depth;
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_entries[i].dead) continue;
        // Checked before Ready so that the predicate of a destroyed owner is not called.
        if (!m_entries[i].owner) {
            m_entries[i].dead = true;
            continue;
        }
        if (Ready(m_entries[i], false)) Resume(i);
    }
    --m_depth;
    Sweep();
}

void Scheduler::Sweep() {
    if (m_depth > 0) return;  // a sequence is running: frames are freed once it has suspended
    // The survivors keep their order, so later passes still visit sequences in the order they were
    // started.
    auto it = std::remove_if(m_entries.begin(), m_entries.end(), [](Entry& e) {
        if (!e.dead) return false;
        if (e.handle) e.handle.destroy();
        return true;
    });
    m_entries.erase(it, m_entries.end());
}

}  // namespace marbo

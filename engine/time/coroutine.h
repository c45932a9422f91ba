#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace marbo {

using SequenceId = uint64_t;

/// What a suspended sequence waits for.
enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, PhysicsStep, Until, Sequence };

/// Waits this many seconds of game time (stands still while the time scale is 0).
struct WaitForSeconds {
    float seconds;
};
/// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
};
/// Waits for the next frame.
struct NextFrame {};
/// Waits until just after the next physics step.
struct WaitForFixedUpdate {};
/// Waits until the predicate holds (checked once a frame).
struct WaitUntil {
    std::function<bool()> predicate;
};

/// A delayed sequence: write a member function returning Coroutine and start it with
/// Component::StartCoroutine. Inside, co_await one of the waits above, an asynchronous operation
/// (a shared_ptr to anything with isDone()), or another Coroutine (runs it and waits for its end).
class Coroutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;
        int64_t suspendedFrame = 0;
        std::function<bool()> until;
        SequenceId awaited = 0;
        bool failed = false;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitForFixedUpdate);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(Coroutine&& child);
        template <class Op>
        Awaiter await_transform(const std::shared_ptr<Op>& op) {
            return await_transform(WaitUntil{[op] { return !op || op->isDone(); }});
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine(Coroutine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Coroutine& operator=(Coroutine&&) = delete;
    Coroutine(const Coroutine&) = delete;
    ~Coroutine() {
        if (m_handle) m_handle.destroy();
    }
    /// Hands the frame over to the scheduler.
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Coroutine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

}  // namespace marbo

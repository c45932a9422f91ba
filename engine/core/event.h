#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace marbo {

class Component;

/// A listener bound in scene data: a component's public operation by name, with an optional constant argument.
struct PersistentCall {
    Handle<Component> target;
    std::string method;
    MethodArg arg;
};

/// A notification list. Persistent (scene-bound) listeners run first, then run-time listeners, each in the
/// order added. A listener whose owning component has been destroyed is skipped.
class Event {
public:
    Event() = default;
    /// Copies keep the scene-bound listeners only, as template copies should.
    Event(const Event& other) : persistent(other.persistent) {}
    Event& operator=(const Event& other) {
        persistent = other.persistent;
        m_listeners.clear();
        return *this;
    }

    /// Adds a listener that is always called.
    void AddListener(std::function<void()> fn) { m_listeners.push_back({{}, false, std::move(fn)}); }
    /// Adds a listener owned by a component; it is skipped once that component is destroyed.
    void AddListener(const Component* owner, std::function<void()> fn);
    template <class C>
    void AddListener(C* owner, void (C::*method)()) {
        AddListener(owner, [owner, method] { (owner->*method)(); });
    }
    /// Removes the run-time listeners; scene-bound ones stay.
    void RemoveAllListeners() { m_listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(m_listeners.size() + persistent.size()); }
    void Invoke() const;

    std::vector<PersistentCall> persistent;

private:
    struct Listener {
        Handle<Component> owner;
        bool owned;
        std::function<void()> fn;
    };
    std::vector<Listener> m_listeners;
};

/// A notification list whose listeners take one argument (a slider's value, a toggle's state).
template <class A>
class EventT {
public:
    EventT() = default;
    EventT(const EventT& other) : persistent(other.persistent) {}
    EventT& operator=(const EventT& other) {
        persistent = other.persistent;
        m_listeners.clear();
        return *this;
    }
    void AddListener(std::function<void(A)> fn) { m_listeners.push_back({{}, false, std::move(fn)}); }
    void AddListener(const Component* owner, std::function<void(A)> fn);
    void RemoveAllListeners() { m_listeners.clear(); }
    /// Persistent calls with no constant argument receive the invoked value.
    void Invoke(A value) const;

    std::vector<PersistentCall> persistent;

private:
    struct Listener {
        Handle<Component> owner;
        bool owned;
        std::function<void(A)> fn;
    };
    std::vector<Listener> m_listeners;
};

/// Calls a scene-bound listener; `dynamicArg` fills in when the call has no constant argument.
void InvokePersistent(const PersistentCall& call, const MethodArg& dynamicArg);

template <class A>
void EventT<A>::AddListener(const Component* owner, std::function<void(A)> fn) {
    m_listeners.push_back({Handle<Component>(owner), true, std::move(fn)});
}

template <class A>
void EventT<A>::Invoke(A value) const {
    const std::vector<PersistentCall> calls = persistent;
    for (const PersistentCall& c : calls) {
        if constexpr (std::is_constructible_v<MethodArg, A>) InvokePersistent(c, MethodArg(value));
        else InvokePersistent(c, {});
    }
    const std::vector<Listener> ls = m_listeners;
    for (const Listener& l : ls)
        if (!l.owned || l.owner) l.fn(value);
}

}  // namespace marbo

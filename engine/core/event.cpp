/*
 * Delivers events without an argument and calls scene-bound listeners by name: the operation is
 * looked up again on each call, while run-time listeners are plain functions guarded by an
 * optional owner handle.
 */
#include "engine/core/event.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace marbo {

void Event::AddListener(const Component* owner, std::function<void()> fn) {
    m_listeners.push_back({Handle<Component>(owner), true, std::move(fn)});
}

void Event::Invoke() const {
    // Copies: a listener may add or remove listeners while the list runs.
    const std::vector<PersistentCall> calls = persistent;
    for (const PersistentCall& c : calls) InvokePersistent(c, {});
    const std::vector<Listener> ls = m_listeners;
    for (const Listener& l : ls)
        if (!l.owned || l.owner) l.fn();
}

void InvokePersistent(const PersistentCall& call, const MethodArg& dynamicArg) {
    Component* target = call.target.Get();
    if (!target) return;
    const MethodInfo* m = target->Type().FindMethod(call.method);
    if (!m) {
        Log::Warning("No operation '" + call.method + "' on " + target->Type().name);
        return;
    }
    // Only monostate counts as having no constant, so a bound false or 0 still wins over the
    // invoked value.
    m->invoke(*target, std::holds_alternative<std::monostate>(call.arg) ? dynamicArg : call.arg);
}

}  // namespace marbo

/*
 * Ties a component to the services around it: the handle registry for its lifetime, its object for
 * name, tag and transform, the current World for enable changes and the current Scheduler for
 * coroutines.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/scheduler.h"

namespace marbo {

Component::Component() { m_id = HandleRegistry::Add(this); }

// The copy gets a handle of its own and starts unattached; of the base's state, only the enabled
// flag carries over.
Component::Component(const Component& other) : m_enabled(other.m_enabled) { m_id = HandleRegistry::Add(this); }

Component::~Component() { HandleRegistry::Remove(m_id); }

Transform& Component::transform() const { return m_object->transform(); }
const std::string& Component::name() const { return m_object->name; }
const std::string& Component::tag() const { return m_object->tag; }
bool Component::CompareTag(std::string_view t) const { return m_object->tag == t; }

void Component::SetEnabled(bool value) {
    if (value == m_enabled) return;
    m_enabled = value;
    // A component outside a scene, such as one in a template, just stores the flag.
    if (World* w = World::Current(); w && m_object && m_object->scene()) w->OnEnabledChanged(*this);
}

SequenceId Component::StartCoroutine(Coroutine routine) {
    if (!m_object || !m_object->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + (m_object ? m_object->name : "") +
                   "' is inactive!");
        return 0;
    }
    return Scheduler::Current()->Start(*this, std::move(routine));
}

// Needs a current scheduler; Engine's destructor keeps one installed while the world is torn down.
void Component::StopCoroutine(SequenceId id) { Scheduler::Current()->Stop(id); }
void Component::StopAllCoroutines() { Scheduler::Current()->StopOwnedBy(*this); }

bool Component::SendMessage(std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = Type().FindMethod(method);
    if (!m) return false;
    m->invoke(*this, arg);
    return true;
}

}  // namespace marbo

/*
 * Turns raw pointer events into widget events. Route hands each non-synthetic event to Down, Move
 * or Up, which share one press record, m_press: Down fills it, Move can turn it into a drag, and
 * Up or Cancel closes and clears it. Targets are found by walking up from the object under the
 * pointer and are kept as handles, since handlers may destroy objects between events. Moves and
 * releases without an active press are ignored.
 */
#include "engine/ui/pointer_router.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"

namespace marbo {
namespace {

bool DragsAtOnce(GameObject& o) {
    for (const auto& c : o.components()) {
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (h && c->isActiveAndEnabled() && h->HandlesPointer(PointerEventType::Drag) && h->DragsAtOnce())
            return true;
    }
    return false;
}

}  // namespace

GameObject* PointerRouter::lastPressed() const {
    return m_lastPressed.Get();
}

// A disabled handler does not stop the walk, so a parent can still take the event. A null `from`
// gives null, so a Raycast result can be passed straight in.
GameObject* PointerRouter::FindHandler(GameObject* from, PointerEventType type) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->isActiveAndEnabled() && h->HandlesPointer(type)) return &t->gameObject();
        }
    return nullptr;
}

void PointerRouter::Send(GameObject& target, PointerEventType type, const PointerEventData& data) {
    // Handles are collected before any handler runs, so one that adds or removes components cannot
    // upset the walk over the component list.
    std::vector<Handle<Component>> handlers;
    for (const auto& c : target.components())
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    // A handler may destroy or switch off the others (a button that closes its panel).
    for (const Handle<Component>& h : handlers) {
        Component* c = h.Get();
        auto* handler = dynamic_cast<PointerHandler*>(c);
        if (c && c->isActiveAndEnabled() && handler->HandlesPointer(type))
            handler->OnPointerEvent(type, data);
    }
}

void PointerRouter::Route(const std::vector<PointerEvent>& events) {
    m_taps.clear();
    for (const PointerEvent& e : events) {
        if (e.synthetic) continue;
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                Down(e.position);
                break;
            case PointerEvent::Kind::Move:
                Move(e.position);
                break;
            case PointerEvent::Kind::Up:
                Up(e.position);
                break;
        }
    }
}

void PointerRouter::Down(Vec2 position) {
    // A second press without a release first closes the old one, so its widget still gets Up, and
    // EndDrag if it was dragging.
    if (m_press.active) Cancel();
    GameObject* hit = m_ui.Raycast(position);
    // The nearest Down handler wins even when a nearer object handles only Click; Click is the
    // fallback.
    GameObject* press = FindHandler(hit, PointerEventType::Down);
    if (!press) press = FindHandler(hit, PointerEventType::Click);
    GameObject* drag = FindHandler(hit, PointerEventType::Drag);

    // A press anywhere but on the field being edited ends the edit.
    if (InputField* f = m_ui.focusedField(); f && (!press || &f->gameObject() != press))
        f->DeactivateInputField();

    // The record becomes active even when nothing was hit, so the release still yields a tap.
    m_press = {true, Handle<GameObject>(press), Handle<GameObject>(drag), position, position, true, false};
    m_lastPressed = Handle<GameObject>(press);
    if (press) Send(*press, PointerEventType::Down, {position, position, {0, 0}});
    if (drag && DragsAtOnce(*drag)) BeginDrag(position);
}

void PointerRouter::BeginDrag(Vec2 position) {
    GameObject* drag = m_press.drag.Get();
    if (!drag) return;
    m_press.dragging = true;
    GameObject* press = m_press.press.Get();
    // When another object takes the drag (a scroll view around a button), the pressed one is
    // released early and loses its click. When both are the same object, it keeps the press and
    // can still be clicked after the drag.
    if (press && press != drag) {
        Send(*press, PointerEventType::Up, {position, m_press.pressPosition, {0, 0}});
        m_press.press = {};
        m_press.eligibleForClick = false;
    }
    Send(*drag, PointerEventType::BeginDrag, {position, m_press.pressPosition, {0, 0}});
}

void PointerRouter::Move(Vec2 position) {
    if (!m_press.active) return;
    const Vec2 delta = position - m_press.last;
    m_press.last = position;
    // Measured from the press, not the last move: from (100, 100) to (106, 108) is exactly 10
    // pixels and starts the drag. The same move then also sends a Drag.
    if (!m_press.dragging && m_press.drag && glm::length(position - m_press.pressPosition) >= kDragThreshold)
        BeginDrag(position);
    if (GameObject* drag = m_press.drag.Get(); drag && m_press.dragging)
        Send(*drag, PointerEventType::Drag, {position, m_press.pressPosition, delta});
}

void PointerRouter::Up(Vec2 position) {
    if (!m_press.active) return;
    // A release at a new position counts as a move first, so a quick flick can still start a drag.
    if (position != m_press.last) Move(position);
    m_taps.push_back({m_press.pressPosition, position});
    const PointerEventData data{position, m_press.pressPosition, {0, 0}};
    GameObject* press = m_press.press.Get();
    if (press) Send(*press, PointerEventType::Up, data);
    // The press handler may have changed the hierarchy: look again, at the release position.
    GameObject* click = FindHandler(m_ui.Raycast(position), PointerEventType::Click);
    // Resolved again because the Up handler may have destroyed the object; it then gets no Click.
    press = m_press.press.Get();
    if (m_press.eligibleForClick && press && click == press) Send(*press, PointerEventType::Click, data);
    if (GameObject* drag = m_press.drag.Get(); drag && m_press.dragging)
        Send(*drag, PointerEventType::EndDrag, data);
    m_press = {};
}

void PointerRouter::Cancel() {
    // A cancelled press ends at the last known position, with neither a Click nor a tap.
    const PointerEventData data{m_press.last, m_press.pressPosition, {0, 0}};
    if (GameObject* press = m_press.press.Get()) Send(*press, PointerEventType::Up, data);
    if (GameObject* drag = m_press.drag.Get(); drag && m_press.dragging)
        Send(*drag, PointerEventType::EndDrag, data);
    m_press = {};
}

}  // namespace marbo

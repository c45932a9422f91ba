/*
 * Ties a collider's enabled state to its record in the physics world. Leaving goes through the
 * world stored in the record, not the current one.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/body_record.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace marbo {

// m_record stays null in the copy, so two colliders never share a record.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() {
    if (m_record) m_record->world->Unregister(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A built record already knows the answer; otherwise the nearest active Rigidbody up the
    // parent chain is searched for.
    if (m_record && m_record->built) return m_record->rigidbody.Get();
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(*this);
}

void Collider::OnDisable() {
    if (m_record) m_record->world->Unregister(*this);
}

}  // namespace marbo

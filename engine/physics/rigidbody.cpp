/*
 * Collects what game code asks of a body between physics steps. The setters and AddForce only
 * store values in the component; no method here moves the object, and PhysicsWorld, a friend of
 * the class, can reach the pending fields. Enabling or disabling a body notifies the current
 * world, if there is one.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/physics/physics_world.h"

namespace marbo {

MARBO_DEFINE_TYPE(Rigidbody)

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      constraints(other.constraints),
      m_velocity(other.m_velocity),
      m_angularVelocity(other.m_angularVelocity) {}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("constraints", &Rigidbody::constraints);
}

void Rigidbody::SetVelocity(const Vec3& v) {
    m_velocity = v;
    // Tells a velocity set by code from one that the last step left in the same field.
    m_velocityChanged = true;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    m_angularVelocity = w;
    m_angularVelocityChanged = true;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // This floor keeps the Impulse division finite: at mass 0, an impulse of 1 gives 1 / 0.0001 =
    // 10000 m/s.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            m_force += force;
            break;
        case ForceMode::Acceleration:
            // Scaling by mass gives newtons, so both modes share one sum: 2 m/s² on 3 kg adds 6.
            m_force += force * m;
            break;
        case ForceMode::Impulse:
            m_velocityChange += force / m;
            break;
        case ForceMode::VelocityChange:
            m_velocityChange += force;
            break;
    }
}

void Rigidbody::MovePosition(const Vec3& position) {
    // A second call before the step replaces the target, whereas forces add up.
    m_movePosition = position;
}
void Rigidbody::MoveRotation(const Quat& rotation) {
    m_moveRotation = rotation;
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->OnRigidbodiesChanged();
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->OnRigidbodiesChanged();
}

}  // namespace marbo

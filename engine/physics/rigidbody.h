#pragma once
#include <optional>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"
#include "engine/physics/rigidbody_constraints.h"

namespace marbo {

/// How AddForce applies its vector.
enum class ForceMode {
    Force,           ///< newtons, over the next physics step (mass matters)
    Acceleration,    ///< metres per second², over the next physics step (mass ignored)
    Impulse,         ///< newton-seconds, at once (mass matters)
    VelocityChange,  ///< metres per second, at once (mass ignored)
};

/// Makes the colliders of its object (and of descendants without a Rigidbody of their own) move as one
/// body. A dynamic body falls with gravity, is pushed by contacts and writes its pose to the transform
/// after each physics step; a kinematic body follows its transform (set by code or tweens) and pushes
/// dynamic bodies without being pushed. The first collider of the object carries the mass; further
/// colliders ride along with the body. Setting the transform of a dynamic body places it there and
/// keeps its velocity.
///
/// Scene fields: "mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints".
class Rigidbody : public Component {
    MARBO_COMPONENT(Rigidbody)
  public:
    Rigidbody() = default;
    /// Copies the settings and the velocities, not pending forces or moves.
    Rigidbody(const Rigidbody& other);
    static void Describe(TypeBuilder<Rigidbody>& t);

    /// Kilograms; values at or below 0 count as 0.0001.
    float mass = 1.f;
    /// Linear damping per second: velocity shrinks by the factor 1 / e^(drag · t).
    float drag = 0.f;
    /// Angular damping per second, in the same form as `drag`.
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    /// Metres per second in world space: as last set, or as the last physics step left it.
    Vec3 velocity() const { return m_velocity; }
    /// Takes effect at the next physics step; frozen axes stay still.
    void SetVelocity(const Vec3& v);
    /// Radians per second about world axes.
    Vec3 angularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(const Vec3& w);
    /// Adds a force or velocity change at the centre of mass, applied at the next physics step.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Moves the body to a world position during the next physics step (a kinematic body pushes what
    /// lies in its way); the transform follows after the step.
    void MovePosition(const Vec3& position);
    /// Turns the body to a world rotation during the next physics step, as MovePosition does.
    void MoveRotation(const Quat& rotation);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    Vec3 m_velocity{0, 0, 0};
    Vec3 m_angularVelocity{0, 0, 0};
    bool m_velocityChanged = false;
    bool m_angularVelocityChanged = false;
    Vec3 m_force{0, 0, 0};           // newtons for the next step
    Vec3 m_velocityChange{0, 0, 0};  // metres per second, added before the next step
    std::optional<Vec3> m_movePosition;
    std::optional<Quat> m_moveRotation;
};

}  // namespace marbo

#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo {

class Rigidbody;
namespace physics_detail {
struct BodyRecord;
}

/// The shape kinds a collider can have.
enum class ColliderShape { Box, Sphere };

/// Base of the shapes bodies are made of. A collider joins the physics world while it is enabled on an
/// active object and leaves it (with exit events for what it touched) when disabled, deactivated or
/// destroyed. Its object's world scale scales the shape.
///
/// A collider moves with the nearest enabled Rigidbody on its object or an ancestor; without one it is
/// static: it never moves by itself, yet follows its transform when code or tweens move it.
class Collider : public Component {
  public:
    Collider() = default;
    /// Copies the settings; the copy joins the world when it is enabled.
    Collider(const Collider& other);
    ~Collider() override;

    /// A trigger detects overlaps without pushing: bodies pass through and get OnTrigger events.
    bool isTrigger = false;
    /// Centre of the shape in the object's local space (scaled with the object).
    Vec3 center{0, 0, 0};

    virtual ColliderShape shapeKind() const = 0;
    /// The Rigidbody this collider moves with, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    template <class C>
    static void DescribeCollider(TypeBuilder<C>& t) {
        t.Field("isTrigger", static_cast<bool C::*>(&Collider::isTrigger));
        t.Field("center", static_cast<Vec3 C::*>(&Collider::center));
    }

  private:
    friend class PhysicsWorld;
    physics_detail::BodyRecord* m_record = nullptr;  // owned by the physics world while registered
};

}  // namespace marbo

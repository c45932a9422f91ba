#pragma once
#include "engine/physics/collider.h"

namespace marbo {

/// A sphere of `radius` centred on `center`; the largest axis of the object's world scale scales the radius.
/// Scene fields: "radius", "center", "isTrigger".
class SphereCollider : public Collider {
    MARBO_COMPONENT(SphereCollider)
  public:
    static void Describe(TypeBuilder<SphereCollider>& t);

    /// Radius in the object's local space.
    float radius = 0.5f;

    ColliderShape shapeKind() const override { return ColliderShape::Sphere; }
};

}  // namespace marbo

#pragma once
#include "engine/physics/collider.h"

namespace marbo {

/// A box of `size` (before the object's scale) centred on `center`, turned with its object.
/// Scene fields: "size", "center", "isTrigger".
class BoxCollider : public Collider {
    MARBO_COMPONENT(BoxCollider)
  public:
    static void Describe(TypeBuilder<BoxCollider>& t);

    /// Edge lengths in the object's local space.
    Vec3 size{1, 1, 1};

    ColliderShape shapeKind() const override { return ColliderShape::Box; }
};

}  // namespace marbo

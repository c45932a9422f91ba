/*
 * Registers the box collider's described fields: those shared by colliders, plus its size.
 */
#include "engine/physics/box_collider.h"

namespace marbo {

MARBO_DEFINE_TYPE(BoxCollider)

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    DescribeCollider(t);
    t.Field("size", &BoxCollider::size);
}

}  // namespace marbo

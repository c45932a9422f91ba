/*
 * Describes the sphere's scene fields: the shared collider fields first, then its radius.
 */
#include "engine/physics/sphere_collider.h"

namespace marbo {

MARBO_DEFINE_TYPE(SphereCollider)

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    DescribeCollider(t);
    t.Field("radius", &SphereCollider::radius);
}

}  // namespace marbo

#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace marbo::physics_detail {

struct BodyRecord;

/// Decides which pairs of bodies the broadphase keeps: layers that collide (each body's group is its layer
/// bit, its mask the layers it collides with), never two parts of one Rigidbody, never two static bodies,
/// no solid pair without a dynamic body (nothing would respond or report), and two triggers only when one
/// of them moves with a Rigidbody.
class CollisionFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    static bool PairAllowed(const BodyRecord& a, const BodyRecord& b);
};

}  // namespace marbo::physics_detail

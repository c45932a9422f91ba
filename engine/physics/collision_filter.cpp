/*
 * Refuses body pairs in the broadphase, first by layer bits and then by the kinds and Rigidbodies
 * in their records.
 */
#include "engine/physics/collision_filter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/body_record.h"

namespace marbo::physics_detail {

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Both directions must agree: each body's group bit has to be in the other's mask.
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
        return false;
    const auto* ra =
        static_cast<const BodyRecord*>(static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
    const auto* rb =
        static_cast<const BodyRecord*>(static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
    return ra && rb && PairAllowed(*ra, *rb);
}

bool CollisionFilter::PairAllowed(const BodyRecord& a, const BodyRecord& b) {
    if (a.kind == BodyKind::Static && b.kind == BodyKind::Static) return false;
    // The first test keeps bodies without a Rigidbody from counting as parts of the same one.
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
    // Two solid kinematic bodies are refused here, while a kinematic trigger and a static solid
    // body pass.
    const bool anyDynamic = a.kind == BodyKind::Dynamic || b.kind == BodyKind::Dynamic;
    // Two triggers pass here only when one moves with a Rigidbody: two static bodies were refused above.
    return anyDynamic || a.isTrigger || b.isTrigger;
}

}  // namespace marbo::physics_detail

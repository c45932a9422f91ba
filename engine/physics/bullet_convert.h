/*
 * Converts vectors, rotations and poses between the engine's math types and Bullet's, and turns
 * constraint flags into axis factors.
 */
#pragma once
#include <LinearMath/btTransform.h>

#include "engine/core/math.h"
#include "engine/physics/rigidbody_constraints.h"

namespace marbo::physics_detail {

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
// Bullet's constructor takes w last.
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 ToVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// The engine's constructor takes w first, so the arguments cannot be passed in the order used
// above.
inline Quat ToQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

/// Bullet's per-axis factors for a body's constraints: 0 on frozen axes, 1 on free ones.
inline btVector3 FreeAxes(RigidbodyConstraints c, bool rotation) {
    using RC = RigidbodyConstraints;
    const RC x = rotation ? RC::FreezeRotationX : RC::FreezePositionX;
    const RC y = rotation ? RC::FreezeRotationY : RC::FreezePositionY;
    const RC z = rotation ? RC::FreezeRotationZ : RC::FreezePositionZ;
    // Freezing only position y gives (1, 0, 1) when `rotation` is false and (1, 1, 1) when it is
    // true.
    return {HasConstraint(c, x) ? 0.f : 1.f, HasConstraint(c, y) ? 0.f : 1.f,
            HasConstraint(c, z) ? 0.f : 1.f};
}

}  // namespace marbo::physics_detail

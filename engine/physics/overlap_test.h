#pragma once
#include <glm/mat3x3.hpp>

#include "engine/core/math.h"

namespace marbo::physics_detail {

struct BodyRecord;

/// A volume a query tests colliders against, in world space.
struct QueryVolume {
    bool isSphere = true;
    Vec3 center{0, 0, 0};
    float radius = 0;           // spheres
    Vec3 halfExtents{0, 0, 0};  // boxes
    glm::mat3 axes{1.f};        // boxes: columns are the box's local x, y, z in world space

    static QueryVolume Sphere(const Vec3& center, float radius);
    static QueryVolume Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation);
    /// The smallest axis-aligned box holding the volume.
    void Bounds(Vec3& min, Vec3& max) const;
};

/// True when the volume and the collider's shape share a point; touching surfaces count.
bool Overlaps(const QueryVolume& volume, const BodyRecord& record);

}  // namespace marbo::physics_detail

/*
 * Tests a query volume against a body's world-space shape, choosing the sphere or box routine that
 * fits the two kinds. Box tests work in a box's own frame, reached by multiplying with the
 * transposed axes, which is the inverse only while those axes are perpendicular and of unit
 * length.
 */
#include "engine/physics/overlap_test.h"

#include <cmath>

#include "engine/physics/body_record.h"

namespace marbo::physics_detail {
namespace {

struct Box {
    Vec3 center;
    glm::mat3 axes;
    Vec3 half;
};

bool SphereSphere(const Vec3& a, float ra, const Vec3& b, float rb) {
    const Vec3 d = a - b;
    const float r = ra + rb;
    // Comparing squares avoids a square root, and the equality lets touching surfaces count.
    return glm::dot(d, d) <= r * r;
}

bool SphereBox(const Vec3& c, float r, const Box& box) {
    const Vec3 local = glm::transpose(box.axes) * (c - box.center);
    // The nearest point of the box. For half extents of 1, a centre at local (3, 0, 0) gives (1,
    // 0, 0), so a radius of 2 just touches; a centre inside the box gives distance 0.
    const Vec3 nearest = glm::clamp(local, -box.half, box.half);
    const Vec3 d = local - nearest;
    return glm::dot(d, d) <= r * r;
}

// Separating axis test of two oriented boxes: the 3 + 3 face axes and the 9 edge cross products.
bool BoxBox(const Box& a, const Box& b) {
    constexpr float kParallel = 1e-6f;
    // Offset between the centres in a's frame, where a's face axes are simply x, y and z.
    const Vec3 t = glm::transpose(a.axes) * (b.center - a.center);
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // The bias keeps near-parallel edge axes (cross products close to zero) from giving false gaps.
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    // Face axes of a: a gap exists when the centres lie further apart than both half widths
    // together. Aligned boxes with half extents of 0.5 and centres 1.2 apart on x are separated,
    // as 1.2 exceeds about 1.
    for (int i = 0; i < 3; ++i) {
        const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::fabs(t[i]) > a.half[i] + rb) return false;
    }
    // Face axes of b, with the offset projected onto each.
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + b.half[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Axis i of a and axis j of b are perpendicular to their cross product, so those half
            // extents drop out. The axis is not normalized, but its length scales both sides of
            // the comparison alike.
            const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            const float d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(d) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

QueryVolume QueryVolume::Sphere(const Vec3& center, float radius) {
    QueryVolume v;
    v.isSphere = true;
    v.center = center;
    v.radius = std::fabs(radius);
    return v;
}

QueryVolume QueryVolume::Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
    QueryVolume v;
    v.isSphere = false;
    v.center = center;
    // Negative extents would turn the clamp range in SphereBox inside out.
    v.halfExtents = glm::abs(halfExtents);
    // Normalized because a rotation of another length would not give unit axes.
    v.axes = glm::mat3_cast(glm::normalize(rotation));
    return v;
}

void QueryVolume::Bounds(Vec3& min, Vec3& max) const {
    Vec3 reach(radius);
    if (!isSphere) {
        const glm::mat3 a = axes;
        // Sums how far each box axis reaches along world axis k. A box with half extents of 1
        // turned 45 degrees about z reaches about 1.414 in x and y, and 1 in z.
        for (int k = 0; k < 3; ++k)
            reach[k] = std::fabs(a[0][k]) * halfExtents.x + std::fabs(a[1][k]) * halfExtents.y +
                       std::fabs(a[2][k]) * halfExtents.z;
    }
    min = center - reach;
    max = center + reach;
}

bool Overlaps(const QueryVolume& v, const BodyRecord& r) {
    if (r.shapeKind == ColliderShape::Sphere) {
        if (v.isSphere) return SphereSphere(v.center, v.radius, r.worldCenter, r.worldRadius);
        return SphereBox(r.worldCenter, r.worldRadius, {v.center, v.axes, v.halfExtents});
    }
    const Box box{r.worldCenter, r.worldAxes, r.halfExtents};
    if (v.isSphere) return SphereBox(v.center, v.radius, box);
    return BoxBox({v.center, v.axes, v.halfExtents}, box);
}

}  // namespace marbo::physics_detail

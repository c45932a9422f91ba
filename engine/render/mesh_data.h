#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace marbo {

/// The simple shapes the renderer draws. Sizes follow the common engines' built-in meshes: the box
/// is 1 × 1 × 1 around its centre, the sphere has diameter 1, the cylinder is 1 wide and 2 tall, the
/// quad is 1 × 1 in the x-y plane facing −z (towards a camera looking along +z), the plane 10 × 10
/// facing up; the pyramid stands on a 1 × 1 base from y −0.5 to 0.5, the diamond is a cut gem 1 tall.
enum class MeshKind { Box, Sphere, Quad, Plane, Cylinder, Pyramid, Diamond };

}  // namespace marbo

MARBO_ENUM(marbo::MeshKind, "Box", "Sphere", "Quad", "Plane", "Cylinder", "Pyramid", "Diamond");

namespace marbo {

inline constexpr int kMeshKindCount = 7;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

/// A triangle list in the world's left-handed coordinates, wound so that triangles seen from
/// outside turn clockwise (they turn counter-clockwise once the renderer mirrors z for OpenGL).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    /// Radius of a sphere around the origin that holds every vertex.
    float BoundingRadius() const;
};

/// Builds the shape's triangles.
MeshData MakeMesh(MeshKind kind);
/// The shape's bounding radius around its origin (computed once).
float MeshBoundingRadius(MeshKind kind);

}  // namespace marbo

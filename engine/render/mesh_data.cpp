/*
 * Builds the vertices and triangle indices of the built-in meshes in code, and measures how far
 * each reaches from its origin. MakeMesh picks a shape, whose corners go to a Builder that appends
 * to one MeshData. Builder::Triangle settles the winding from an outward direction, so shapes may
 * list corners either way round. Flat faces get their own vertices so that their edges stay sharp,
 * while the sphere's triangles share vertices with their neighbours.
 */
#include "engine/render/mesh_data.h"

#include <array>
#include <cmath>
#include <numbers>

namespace marbo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class Builder {
  public:
    explicit Builder(MeshData& out) : m_out(out) {}

    // Indices are 16-bit, so a mesh can hold at most 65536 vertices before they wrap.
    std::uint16_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
        m_out.vertices.push_back({p, n, uv});
        return static_cast<std::uint16_t>(m_out.vertices.size() - 1);
    }

    /// Adds a triangle whose front faces `outward`, fixing the order as the mirrored GL space needs:
    /// in left-handed coordinates the plain cross product of a front face's edges points inward.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c, Vec3 outward) {
        const Vec3& pa = m_out.vertices[a].position;
        const Vec3 n = glm::cross(m_out.vertices[b].position - pa, m_out.vertices[c].position - pa);
        // For corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1): with outward
        // (0,0,-1) the order is kept, with (0,0,1) the last two are swapped.
        if (glm::dot(n, outward) > 0.f) std::swap(b, c);
        m_out.indices.insert(m_out.indices.end(), {a, b, c});
    }

    /// A flat four-cornered face, corners in order around it.
    void Face(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
        // The face is split along the a-c diagonal, so a crossed corner order would fold its two
        // triangles over each other.
        const std::uint16_t i0 = Vertex(a, normal, {0, 0}), i1 = Vertex(b, normal, {1, 0});
        const std::uint16_t i2 = Vertex(c, normal, {1, 1}), i3 = Vertex(d, normal, {0, 1});
        Triangle(i0, i1, i2, normal);
        Triangle(i0, i2, i3, normal);
    }

    /// A flat triangle, its normal taken from the corners and pointed away from `inside`.
    void FlatTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
        // The corners must not lie on one line, or there is no normal to normalise. The sign test
        // compares it with the direction from `inside` to the triangle's middle.
        Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        if (glm::dot(n, (a + b + c) / 3.f - inside) < 0.f) n = -n;
        Triangle(Vertex(a, n, {0, 0}), Vertex(b, n, {1, 0}), Vertex(c, n, {0.5f, 1}), n);
    }

  private:
    MeshData& m_out;
};

void MakeBox(Builder& b) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.f, 1.f}) {
            // For axis 1 and sign 1 the face centre is (0, 0.5, 0), u runs along z and v along x,
            // giving a 1 by 1 top face.
            Vec3 n(0), u(0), v(0);
            n[axis] = sign;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const Vec3 c = n * 0.5f;
            b.Face(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
}

void MakeSphere(Builder& b) {
    constexpr int kSlices = 24, kStacks = 16;
    std::vector<std::uint16_t> ring;
    for (int s = 0; s <= kStacks; ++s) {
        const float phi = kPi * static_cast<float>(s) / kStacks;
        // The last column repeats the first one's position with a texture u of 1, so the texture
        // does not run backwards across the seam. That makes 17 rows of 25 vertices.
        for (int i = 0; i <= kSlices; ++i) {
            const float theta = 2.f * kPi * static_cast<float>(i) / kSlices;
            const Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            ring.push_back(b.Vertex(
                n * 0.5f, n, {static_cast<float>(i) / kSlices, 1.f - static_cast<float>(s) / kStacks}));
        }
    }
    auto at = [&](int s, int i) { return ring[static_cast<size_t>(s * (kSlices + 1) + i)]; };
    for (int s = 0; s < kStacks; ++s)
        for (int i = 0; i < kSlices; ++i) {
            const float phi = kPi * (static_cast<float>(s) + 0.5f) / kStacks;
            const float theta = 2.f * kPi * (static_cast<float>(i) + 0.5f) / kSlices;
            const Vec3 out(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            // At the poles a whole row shares one point, so one triangle of each cell there would
            // have no area; these two tests leave it out.
            if (s > 0) b.Triangle(at(s, i), at(s + 1, i), at(s, i + 1), out);
            if (s < kStacks - 1) b.Triangle(at(s, i + 1), at(s + 1, i), at(s + 1, i + 1), out);
        }
}

void MakeCylinder(Builder& b) {
    constexpr int kSides = 24;
    for (int i = 0; i < kSides; ++i) {
        const float t0 = 2.f * kPi * static_cast<float>(i) / kSides,
                    t1 = 2.f * kPi * static_cast<float>(i + 1) / kSides;
        const Vec3 d0(std::cos(t0), 0, std::sin(t0)), d1(std::cos(t1), 0, std::sin(t1));
        const float u0 = static_cast<float>(i) / kSides, u1 = static_cast<float>(i + 1) / kSides;
        // Side vertices carry radial normals, equal on both sides of a shared edge, so the wall
        // shades smoothly. The caps below add their own vertices with vertical normals, which
        // keeps the rim sharp.
        const std::uint16_t a = b.Vertex(d0 * 0.5f + Vec3(0, -1, 0), d0, {u0, 0});
        const std::uint16_t c = b.Vertex(d1 * 0.5f + Vec3(0, -1, 0), d1, {u1, 0});
        const std::uint16_t e = b.Vertex(d1 * 0.5f + Vec3(0, 1, 0), d1, {u1, 1});
        const std::uint16_t f = b.Vertex(d0 * 0.5f + Vec3(0, 1, 0), d0, {u0, 1});
        const Vec3 mid = glm::normalize(d0 + d1);
        b.Triangle(a, c, e, mid);
        b.Triangle(a, e, f, mid);
        for (float y : {-1.f, 1.f}) {
            const Vec3 n(0, y, 0);
            b.Triangle(b.Vertex({0, y, 0}, n, {0.5f, 0.5f}),
                       b.Vertex(d0 * 0.5f + n, n, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f}),
                       b.Vertex(d1 * 0.5f + n, n, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f}), n);
        }
    }
}

void MakePyramid(Builder& b) {
    const Vec3 apex(0, 0.5f, 0);
    const Vec3 base[4] = {
        {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
    // Any point within the solid would do; it only tells FlatTriangle which way is out.
    const Vec3 centre(0, -0.1f, 0);
    for (int i = 0; i < 4; ++i) b.FlatTriangle(base[i], base[(i + 1) % 4], apex, centre);
    b.Face(base[0], base[1], base[2], base[3], {0, -1, 0});
}

void MakeDiamond(Builder& b) {
    constexpr int kFacets = 8;
    constexpr float kTableY = 0.3f, kTableR = 0.28f, kGirdleY = 0.12f, kGirdleR = 0.5f, kCuletY = -0.5f;
    const Vec3 centre(0, 0, 0);
    for (int i = 0; i < kFacets; ++i) {
        const float t0 = 2.f * kPi * static_cast<float>(i) / kFacets,
                    t1 = 2.f * kPi * static_cast<float>(i + 1) / kFacets;
        const Vec3 d0(std::cos(t0), 0, std::sin(t0)), d1(std::cos(t1), 0, std::sin(t1));
        const Vec3 g0 = d0 * kGirdleR + Vec3(0, kGirdleY, 0), g1 = d1 * kGirdleR + Vec3(0, kGirdleY, 0);
        const Vec3 t0p = d0 * kTableR + Vec3(0, kTableY, 0), t1p = d1 * kTableR + Vec3(0, kTableY, 0);
        // Each facet adds two triangles of sloping crown, one running down to the bottom point and
        // one slice of the flat top: 32 triangles in all.
        b.FlatTriangle(g0, g1, t1p, centre);
        b.FlatTriangle(g0, t1p, t0p, centre);
        b.FlatTriangle(g0, g1, Vec3(0, kCuletY, 0), centre);
        b.FlatTriangle(t0p, t1p, Vec3(0, kTableY, 0), Vec3(0, kTableY - 1.f, 0));
    }
}

}  // namespace

// Distance is taken from the mesh's origin, not its middle. An empty mesh gives 0, and the box
// gives the square root of 0.75, about 0.87.
float MeshData::BoundingRadius() const {
    float r2 = 0.f;
    for (const MeshVertex& v : vertices) r2 = std::max(r2, glm::dot(v.position, v.position));
    return std::sqrt(r2);
}

// The first call builds every mesh once to fill the table; later calls only look up.
float MeshBoundingRadius(MeshKind kind) {
    static const auto radii = [] {
        std::array<float, kMeshKindCount> r{};
        for (int k = 0; k < kMeshKindCount; ++k)
            r[static_cast<size_t>(k)] = MakeMesh(static_cast<MeshKind>(k)).BoundingRadius();
        return r;
    }();
    return radii[static_cast<size_t>(kind)];
}

// A kind outside the cases returns an empty mesh.
MeshData MakeMesh(MeshKind kind) {
    MeshData out;
    Builder b(out);
    switch (kind) {
        case MeshKind::Box:
            MakeBox(b);
            break;
        case MeshKind::Sphere:
            MakeSphere(b);
            break;
        case MeshKind::Quad:
            b.Face({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
            break;
        case MeshKind::Plane:
            b.Face({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
            break;
        case MeshKind::Cylinder:
            MakeCylinder(b);
            break;
        case MeshKind::Pyramid:
            MakePyramid(b);
            break;
        case MeshKind::Diamond:
            MakeDiamond(b);
            break;
    }
    return out;
}

}  // namespace marbo

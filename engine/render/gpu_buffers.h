#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/mesh_data.h"

namespace marbo {

/// Point lights one instance can be lit by (the nearest ones that reach it).
inline constexpr int kLightsPerInstance = 8;
/// Marks the end of an instance's light list.
inline constexpr std::uint8_t kNoLight = 255;

/// One mesh instance as the GPU reads it: model matrix columns, main colour, emission, and the indices
/// of the point lights that reach it (kNoLight ends the list).
struct GpuInstance {
    Mat4 model;
    Vec4 color;
    Vec4 emission;
    std::array<std::uint8_t, kLightsPerInstance> lights{};
};

/// One corner of a blended triangle (sprites, world text, trails, UI).
struct QuadVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
    /// What the vertex samples: 0 its colour alone, 1 the run's sprite, 2 the run's glyph page (coverage).
    float mode = 0.f;
};

/// One particle as the GPU reads it: centre and size, colour.
struct GpuParticle {
    Vec4 centerSize;
    Vec4 color;
};

/// A vertex buffer refilled every frame; grows as needed and orphans its storage on each fill so the
/// driver need not wait for the previous frame.
class StreamBuffer {
  public:
    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;
    /// Uploads `bytes` and leaves the buffer bound to GL_ARRAY_BUFFER.
    void Fill(const void* data, std::size_t bytes);
    unsigned id() const { return m_id; }

  private:
    unsigned m_id = 0;
    std::size_t m_capacity = 0;
};

/// The built-in meshes on the GPU, one vertex array each, with instanced attributes fed from a stream.
class GpuMeshes {
  public:
    GpuMeshes();
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    /// Draws `count` instances of a mesh whose GpuInstance records start at `firstInstance` in the
    /// instance stream (already filled). One draw call.
    void DrawInstanced(MeshKind kind, const StreamBuffer& instances, std::size_t firstInstance,
                       int count) const;
    /// Triangles in one instance of a mesh.
    int TriangleCount(MeshKind kind) const { return m_meshes[static_cast<std::size_t>(kind)].indexCount / 3; }

  private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    std::array<Mesh, kMeshKindCount> m_meshes;
};

/// Vertex arrays for the blended triangles and the particles.
class GpuStreams {
  public:
    GpuStreams();
    ~GpuStreams();
    GpuStreams(const GpuStreams&) = delete;
    GpuStreams& operator=(const GpuStreams&) = delete;

    /// Binds the triangle stream's vertex array (after its buffer is filled).
    void BindQuads() const;
    StreamBuffer& quadBuffer() { return m_quads; }
    /// Draws `count` particles (GpuParticle records from `first` of the particle stream). One draw call.
    void DrawParticles(std::size_t first, int count) const;
    StreamBuffer& particleBuffer() { return m_particles; }

  private:
    StreamBuffer m_quads;
    StreamBuffer m_particles;
    unsigned m_quadVao = 0;
    unsigned m_particleVao = 0;
    unsigned m_cornerVbo = 0;
};

}  // namespace marbo

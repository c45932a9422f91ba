#pragma once
#include <glm/vec2.hpp>

#include "engine/render/frame_lists.h"
#include "engine/render/gpu_buffers.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_cache.h"

namespace marbo {

/// A framebuffer with a colour and a depth attachment.
class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    /// (Re)makes the attachments when the size changes; returns an error text, empty on success.
    std::string Resize(glm::ivec2 size);
    void Release();
    unsigned framebuffer() const { return m_fbo; }
    glm::ivec2 size() const { return m_size; }

  private:
    unsigned m_fbo = 0, m_color = 0, m_depth = 0;
    glm::ivec2 m_size{0, 0};
};

/// The renderer's GPU objects and its drawing passes. Lives only while a context is current.
class RenderGpu {
  public:
    /// Builds every program; returns the first compiler or linker error, empty on success.
    std::string Build(bool gles);

    /// Counts every draw call made through the passes, and the triangles they draw.
    int drawCalls = 0;
    long triangles = 0;

    /// Opaque meshes, then blended meshes back to front.
    void DrawMeshes(const FrameLists& lists, const Mat4& viewProjection);
    /// Sprites, world text and trails (depth tested, not written, both sides).
    void DrawQuads(const std::vector<QuadVertex>& quads, const std::vector<QuadRun>& runs,
                   const Mat4& viewProjection, bool depthTest);
    void DrawParticles(const FrameLists& lists, const Mat4& viewProjection);

    /// Meshes lit per vertex (the default) and per pixel (RenderQuality::perPixelLighting; built the first
    /// time it is wanted, see MeshPerPixel).
    ShaderProgram mesh, meshPerPixel;
    ShaderProgram quad, particle;
    GpuMeshes meshes;
    GpuStreams streams;
    StreamBuffer instances;
    TextureCache textures;

  private:
    ShaderProgram& MeshPerPixel();
    void SetBlend(bool additive) const;
    void DrawMeshBatches(ShaderProgram& program, const std::vector<MeshBatch>& batches);

    bool m_gles = false;
    bool m_perPixelTried = false;
};

}  // namespace marbo

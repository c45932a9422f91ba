/*
 * Compiles the shader programs and turns prepared frame lists into GL draw calls, with separate
 * passes for meshes, quads and particles. Build has to succeed before a pass runs. Each pass
 * returns at once when it has nothing to draw; otherwise it uploads its data in one go, sets its
 * uniforms and GL state, then walks batches or runs that index into that upload. The passes set
 * depth testing, depth writes and culling themselves, so none relies on what the one before left.
 * The draw counters only grow here, and the caller resets them.
 */
#include "engine/render/render_gpu.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/shaders.h"

namespace marbo {

// The mesh shaders hold 32 point lights and read 8 light indices per instance.
static_assert(RenderSettings::kMaxPointLights == 32);
static_assert(kLightsPerInstance == 8);

RenderTarget::~RenderTarget() {
    Release();
}

// GL is called only for names that are not 0, so releasing an empty target, or releasing twice,
// does nothing. A target that holds objects needs its context current here.
void RenderTarget::Release() {
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_color) glDeleteRenderbuffers(1, &m_color);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
    m_fbo = m_color = m_depth = 0;
    m_size = {0, 0};
}

// A matching size counts only while a framebuffer exists. After a failure the size is back at 0 by
// 0, so asking for the same size again makes a new attempt instead of reporting success.
std::string RenderTarget::Resize(glm::ivec2 size) {
    if (size == m_size && m_fbo) return {};
    Release();
    glGenFramebuffers(1, &m_fbo);
    glGenRenderbuffers(1, &m_color);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The status had to be read while this framebuffer was bound. Binding 0 here means callers
    // must bind their own target after a resize.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        return "offscreen framebuffer incomplete (status " + std::to_string(status) + ")";
    }
    m_size = size;
    return {};
}

std::string RenderGpu::Build(bool gles) {
    if (std::string e = mesh.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, gles); !e.empty())
        return e;
    m_gles = gles;
    if (std::string e = quad.Build("quad", shaders::kQuadVertex, shaders::kQuadFragment, gles); !e.empty())
        return e;
    if (std::string e =
            particle.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, gles);
        !e.empty())
        return e;
    // glUniform1i writes to the program in use, so Use comes first. Units 0 and 1 match the ones
    // DrawQuads binds to.
    quad.Use();
    glUniform1i(quad.Uniform("uTexture"), 0);
    glUniform1i(quad.Uniform("uGlyphs"), 1);
    return {};
}

ShaderProgram& RenderGpu::MeshPerPixel() {
    // Built on first use: most runs never light per pixel, and compiling it costs start-up time and the
    // shader compiler's memory. One that does not build is reported once and the per-vertex one stands in.
    if (!m_perPixelTried) {
        m_perPixelTried = true;
        if (std::string e = meshPerPixel.Build("mesh per pixel", shaders::kMeshVertex, shaders::kMeshFragment,
                                               m_gles, "#define PER_PIXEL_LIGHTING 1\n");
            !e.empty())
            Log::Error("Per-pixel lighting is not available: " + e);
    }
    // The fallback relies on id() being 0 after a failed build.
    return meshPerPixel.id() ? meshPerPixel : mesh;
}

// Colour is weighted by source alpha in both modes: 0.8 at alpha 0.25 over 0.4 gives 0.2 + 0.4 =
// 0.6 additive and 0.2 + 0.3 = 0.5 otherwise. Alpha has its own factors, so additive drawing
// leaves the target's alpha as it was and normal blending keeps an opaque target at 1.
void RenderGpu::SetBlend(bool additive) const {
    glEnable(GL_BLEND);
    if (additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void RenderGpu::DrawMeshBatches(ShaderProgram& mesh, const std::vector<MeshBatch>& batches) {
    // Matches neither 0 nor 1, so the first batch always sends uLit; later ones send it only when
    // it changes. The program must already be in use.
    int lit = -1;
    for (const MeshBatch& b : batches) {
        if (b.blend != MaterialBlend::Opaque) SetBlend(b.blend == MaterialBlend::Additive);
        if (lit != static_cast<int>(b.lit)) {
            lit = static_cast<int>(b.lit);
            glUniform1f(mesh.Uniform("uLit"), b.lit ? 1.f : 0.f);
        }
        meshes.DrawInstanced(b.kind, instances, b.first, b.count);
        ++drawCalls;
        triangles += long(meshes.TriangleCount(b.kind)) * b.count;
    }
}

void RenderGpu::DrawMeshes(const FrameLists& lists, const Mat4& viewProjection) {
    if (lists.instances.empty()) return;
    // Opaque and transparent batches share this one upload and pick their part by first and count.
    instances.Fill(lists.instances.data(), lists.instances.size() * sizeof(GpuInstance));
    ShaderProgram& mesh = RenderSettings::quality().perPixelLighting ? MeshPerPixel() : this->mesh;
    mesh.Use();
    glUniformMatrix4fv(mesh.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const LightSet& l = lists.lights;
    glUniform3fv(mesh.Uniform("uAmbient"), 1, glm::value_ptr(l.ambient));
    glUniform3fv(mesh.Uniform("uSunDirection"), 1, glm::value_ptr(l.sunDirection));
    glUniform3fv(mesh.Uniform("uSunColor"), 1, glm::value_ptr(l.sunColor));
    if (l.pointCount > 0) {
        glUniform4fv(mesh.Uniform("uLightPositions"), l.pointCount, glm::value_ptr(l.positions[0]));
        glUniform4fv(mesh.Uniform("uLightColors"), l.pointCount, glm::value_ptr(l.colors[0]));
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawMeshBatches(mesh, lists.opaque);
    if (!lists.transparent.empty()) {
        // Blended surfaces are still tested against the opaque depth but write none, so they can't
        // hide blended ones drawn after them.
        glDepthMask(GL_FALSE);
        DrawMeshBatches(mesh, lists.transparent);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void RenderGpu::DrawQuads(const std::vector<QuadVertex>& quads, const std::vector<QuadRun>& runs,
                          const Mat4& viewProjection, bool depthTest) {
    if (runs.empty()) return;
    streams.quadBuffer().Fill(quads.data(), quads.size() * sizeof(QuadVertex));
    streams.BindQuads();
    quad.Use();
    glUniformMatrix4fv(quad.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const QuadRun& r : runs) {
        SetBlend(r.additive);
        // Both units get a texture in every run, with white standing in for a missing sprite or
        // atlas, so no run samples what the last one left bound.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, r.atlas ? textures.GlyphPage(*r.atlas, r.page) : textures.White());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, r.sprite.empty() ? textures.White() : textures.Sprite(r.sprite));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), r.count);
        ++drawCalls;
        triangles += r.count / 3;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void RenderGpu::DrawParticles(const FrameLists& lists, const Mat4& viewProjection) {
    if (lists.particleRuns.empty()) return;
    streams.particleBuffer().Fill(lists.particles.data(), lists.particles.size() * sizeof(GpuParticle));
    particle.Use();
    glUniformMatrix4fv(particle.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(particle.Uniform("uCameraRight"), 1, glm::value_ptr(lists.cameraRight));
    glUniform3fv(particle.Uniform("uCameraUp"), 1, glm::value_ptr(lists.cameraUp));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const ParticleRun& r : lists.particleRuns) {
        SetBlend(r.additive);
        streams.DrawParticles(r.first, r.count);
        ++drawCalls;
        triangles += 2L * r.count;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace marbo

/*
 * Owns the GL buffers and vertex arrays that frames are drawn from, and issues the instanced draw
 * calls for meshes and particles. Mesh geometry is uploaded once at construction, while instances,
 * quads and particles go through StreamBuffers that must be filled before the draw that reads
 * them. Mesh and particle draws point their instance attributes at a record offset on each call;
 * the quad layout is fixed once in its vertex array. Constructors, draws and destructors make GL
 * calls, so they need a current context.
 */
#include "engine/render/gpu_buffers.h"

#include "engine/render/gl.h"
#include "engine/render/shaders.h"

namespace marbo {
namespace {

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

StreamBuffer::StreamBuffer() {
    glGenBuffers(1, &m_id);
}
StreamBuffer::~StreamBuffer() {
    glDeleteBuffers(1, &m_id);
}

// At least doubles the storage when it must grow: from 1000 bytes, a request for 1500 reserves
// 2000 and one for 5000 reserves 5000. The whole capacity is reallocated even for a smaller fill,
// so earlier contents are gone and each fill must bring all the data its draws will read.
void StreamBuffer::Fill(const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, m_id);
    if (bytes > m_capacity) m_capacity = std::max<std::size_t>(bytes, m_capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

GpuMeshes::GpuMeshes() {
    for (int k = 0; k < kMeshKindCount; ++k) {
        const MeshData data = MakeMesh(static_cast<MeshKind>(k));
        Mesh& m = m_meshes[static_cast<size_t>(k)];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at the call,
        // so the mesh's vbo has to be bound before these lines.
        glEnableVertexAttribArray(shaders::kAttrPosition);
        glVertexAttribPointer(shaders::kAttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(shaders::kAttrNormal);
        glVertexAttribPointer(shaders::kAttrNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(shaders::kAttrUv);
        glVertexAttribPointer(shaders::kAttrUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, uv)));
        // These eight slots advance once per instance. Their pointers are left to DrawInstanced,
        // which knows the batch's offset and sets eight: four matrix columns, colour, emission and
        // two groups of light indices.
        for (int i = 0; i < 8; ++i) {
            glEnableVertexAttribArray(static_cast<GLuint>(shaders::kAttrModel + i));
            glVertexAttribDivisor(static_cast<GLuint>(shaders::kAttrModel + i), 1);
        }
        // The index buffer binding belongs to the vertex array, so it is made while m.vao is bound
        // and comes back with it when drawing.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<int>(data.indices.size());
    }
    glBindVertexArray(0);
}

GpuMeshes::~GpuMeshes() {
    for (Mesh& m : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
}

void GpuMeshes::DrawInstanced(MeshKind kind, const StreamBuffer& instances, std::size_t firstInstance,
                              int count) const {
    const Mesh& m = m_meshes[static_cast<size_t>(kind)];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances.id());
    // The instance attributes point into this batch's part of the shared stream (GLES 3 has no base
    // instance).
    const std::size_t base = firstInstance * sizeof(GpuInstance);
    for (int i = 0; i < 4; ++i)
        glVertexAttribPointer(
            static_cast<GLuint>(shaders::kAttrModel + i), 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
            Offset(base + offsetof(GpuInstance, model) + sizeof(Vec4) * static_cast<size_t>(i)));
    glVertexAttribPointer(shaders::kAttrColor, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                          Offset(base + offsetof(GpuInstance, color)));
    glVertexAttribPointer(shaders::kAttrEmission, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                          Offset(base + offsetof(GpuInstance, emission)));
    // The integer form of the call hands the shader whole indices, not floats. Eight bytes do not
    // fit one four-component attribute, so lights 0 to 3 go in the first and 4 to 7 in the second.
    glVertexAttribIPointer(shaders::kAttrLightsA, 4, GL_UNSIGNED_BYTE, sizeof(GpuInstance),
                           Offset(base + offsetof(GpuInstance, lights)));
    glVertexAttribIPointer(shaders::kAttrLightsB, 4, GL_UNSIGNED_BYTE, sizeof(GpuInstance),
                           Offset(base + offsetof(GpuInstance, lights) + 4));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
}

GpuStreams::GpuStreams() {
    glGenVertexArrays(1, &m_quadVao);
    glBindVertexArray(m_quadVao);
    // The vertex array remembers the buffer's id, not its storage, so the pointers set below stay
    // valid when Fill reallocates it.
    glBindBuffer(GL_ARRAY_BUFFER, m_quads.id());
    glEnableVertexAttribArray(shaders::kAttrPosition);
    glVertexAttribPointer(shaders::kAttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          Offset(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(shaders::kAttrUv);
    glVertexAttribPointer(shaders::kAttrUv, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          Offset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(shaders::kAttrColor);
    glVertexAttribPointer(shaders::kAttrColor, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          Offset(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(shaders::kAttrQuadMode);
    glVertexAttribPointer(shaders::kAttrQuadMode, 1, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          Offset(offsetof(QuadVertex, mode)));

    // Two triangles forming a unit square centred on the origin, shared by every particle.
    const float corners[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f,  0.5f, 0,
                             -0.5f, -0.5f, 0, 0.5f, 0.5f,  0, -0.5f, 0.5f, 0};
    glGenVertexArrays(1, &m_particleVao);
    glGenBuffers(1, &m_cornerVbo);
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_cornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kAttrPosition);
    glVertexAttribPointer(shaders::kAttrPosition, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    // A particle's centre and size use the first matrix slot, as particles have no model matrix.
    // Both per-particle pointers are set in DrawParticles.
    glEnableVertexAttribArray(shaders::kAttrModel);
    glVertexAttribDivisor(shaders::kAttrModel, 1);
    glEnableVertexAttribArray(shaders::kAttrColor);
    glVertexAttribDivisor(shaders::kAttrColor, 1);
    glBindVertexArray(0);
}

GpuStreams::~GpuStreams() {
    glDeleteVertexArrays(1, &m_quadVao);
    glDeleteVertexArrays(1, &m_particleVao);
    // m_quads and m_particles delete their own buffers after this body ends.
    glDeleteBuffers(1, &m_cornerVbo);
}

void GpuStreams::BindQuads() const {
    glBindVertexArray(m_quadVao);
}

void GpuStreams::DrawParticles(std::size_t first, int count) const {
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particles.id());
    // Moving the pointers selects the batch: at 32 bytes a record, a `first` of 10 starts reading
    // at byte 320.
    const std::size_t base = first * sizeof(GpuParticle);
    glVertexAttribPointer(shaders::kAttrModel, 4, GL_FLOAT, GL_FALSE, sizeof(GpuParticle),
                          Offset(base + offsetof(GpuParticle, centerSize)));
    glVertexAttribPointer(shaders::kAttrColor, 4, GL_FLOAT, GL_FALSE, sizeof(GpuParticle),
                          Offset(base + offsetof(GpuParticle, color)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
}

}  // namespace marbo

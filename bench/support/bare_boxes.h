/*
 * Draws many copies of one box with direct OpenGL calls, leaving the engine's renderer out of the
 * frame. Build compiles the shaders, uploads the geometry and one matrix per instance, and creates
 * an offscreen framebuffer. Frame then redraws from the object names and counts that Build stored,
 * so Build must have returned true first. Both need a current OpenGL context, and it has to be the
 * same one or one that shares nothing less than the vertex array and framebuffer, which OpenGL
 * keeps per context.
 */
#pragma once
// The bare reference the render benchmarks measure the engine against: a box mesh drawn in one instanced
// call with a one-light shader, instance matrices uploaded once, into a framebuffer of its own.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_data.h"

namespace marbo::bench {

class BareBoxes {
  public:
    static constexpr int kWidth = 1280, kHeight = 720;

    // Returns false as soon as a shader fails to compile, or at the end if the framebuffer is
    // incomplete. The models are copied into a GPU buffer, so the caller's vector may go away
    // afterwards.
    bool Build(const std::vector<Mat4>& models, const Mat4& viewProjection) {
        const char* vs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
void main() { vNormal = mat3(aModel) * aNormal; gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); })";
        const char* fs = R"(#version 330 core
in vec3 vNormal;
out vec4 fragColor;
void main() { float l = max(dot(normalize(vNormal), normalize(vec3(0.3, 1.0, 0.5))), 0.0);
              fragColor = vec4(vec3(0.25, 0.26, 0.35) * (0.4 + 0.6 * l), 1.0); })";
        m_program = glCreateProgram();
        for (const auto& [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
            const GLuint s = glCreateShader(type);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            GLint ok = 0;
            glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
            if (!ok) return false;
            glAttachShader(m_program, s);
            // Deleting an attached shader only marks it; OpenGL keeps it alive until it is
            // detached or the program goes away, so linking below still works.
            glDeleteShader(s);
        }
        glLinkProgram(m_program);
        const MeshData box = MakeMesh(MeshKind::Box);
        std::vector<float> vertices;
        // Unrolls the index list into plain triangles, because Frame draws without an element
        // buffer. Shared corners are repeated: 36 indices would give 36 vertices of 6 floats each.
        for (std::uint16_t i : box.indices) {
            const MeshVertex& v = box.vertices[i];
            vertices.insert(vertices.end(),
                            {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z});
        }
        m_vertexCount = static_cast<int>(box.indices.size());
        m_instances = static_cast<int>(models.size());
        glGenVertexArrays(1, &m_vao);
        glBindVertexArray(m_vao);
        GLuint vbo[2];
        glGenBuffers(2, vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // The stride is 24 bytes, six 4-byte floats; the normal starts at byte 12, after the three
        // position floats.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
        glBindBuffer(GL_ARRAY_BUFFER, vbo[1]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(Mat4)), models.data(),
                     GL_STATIC_DRAW);
        // A mat4 input takes four consecutive attribute locations, one per column, so aModel at
        // location 3 fills 3 to 6. Column c starts c Vec4 sizes into the matrix.
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(static_cast<GLuint>(3 + c));
            glVertexAttribPointer(static_cast<GLuint>(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                  reinterpret_cast<void*>(sizeof(Vec4) * static_cast<size_t>(c)));
            // A divisor of 1 advances the matrix once per instance; with the default of 0 it would
            // advance with every vertex.
            glVertexAttribDivisor(static_cast<GLuint>(3 + c), 1);
        }
        glBindVertexArray(0);
        GLuint rb[2];
        glGenRenderbuffers(2, rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
        glGenFramebuffers(1, &m_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
        // The check inspects the currently bound framebuffer, so it has to come before the unbind.
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_viewProjection = viewProjection;
        return complete;
    }

    // Sets the depth, culling, blending and viewport state it relies on, since other rendering in
    // the same context may have changed it. It puts framebuffer 0 back at the end but leaves the
    // program and the depth and culling switches as set here.
    void Frame() const {
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.04f, 0.05f, 0.1f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(m_program);
        glUniformMatrix4fv(glGetUniformLocation(m_program, "uViewProjection"), 1, GL_FALSE,
                           &m_viewProjection[0][0]);
        glBindVertexArray(m_vao);
        glDrawArraysInstanced(GL_TRIANGLES, 0, m_vertexCount, m_instances);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

  private:
    GLuint m_program = 0, m_vao = 0, m_fbo = 0;
    int m_vertexCount = 0, m_instances = 0;
    Mat4 m_viewProjection{1.f};
};

}  // namespace marbo::bench

/*
 * Turns GLSL source into a linked program and hands out its uniform locations. Build compiles both
 * stages, links them and swaps the result in only once everything has succeeded, so a failed
 * rebuild leaves the earlier program and its cached locations in use. Build must have succeeded
 * before Use or Uniform is of any use.
 */
#include "engine/render/shader_program.h"

#include <algorithm>
#include <vector>

#include "engine/render/gl.h"

namespace marbo {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one zeroed char, so an object without a log yields an empty string instead of
    // a read past an empty buffer.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint CompileStage(GLenum stage, const std::string& source, std::string& error) {
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::string GlslHeader(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump "
                  "sampler2D;\n"
                : "#version 330 core\n";
}

ShaderProgram::~ShaderProgram() {
    if (m_id) glDeleteProgram(m_id);
}

std::string ShaderProgram::Build(const std::string& name, const char* vertexSource,
                                 const char* fragmentSource, bool gles, const std::string& defines) {
    std::string error;
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, GlslHeader(gles) + defines + vertexSource, error);
    if (!vs) return name + " vertex shader: " + error;
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, GlslHeader(gles) + defines + fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return name + " fragment shader: " + error;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = InfoLog(p, true);
        glDeleteProgram(p);
        return name + " program: " + error;
    }
    if (m_id) glDeleteProgram(m_id);
    m_id = p;
    // Locations belong to one linked program, so those of the replaced one must not outlive it.
    m_uniforms.clear();
    return {};
}

void ShaderProgram::Use() const {
    glUseProgram(m_id);
}

int ShaderProgram::Uniform(const char* name) {
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    const int loc = glGetUniformLocation(m_id, name);
    // A miss is stored too, as -1, so GL is not asked again for a name the program lacks.
    m_uniforms.emplace(name, loc);
    return loc;
}

}  // namespace marbo

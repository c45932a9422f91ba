#pragma once
#include <map>
#include <string>

namespace marbo {

/// The first lines of every shader: `#version 330 core`, or `#version 300 es` with float precision, so
/// the same sources build for desktop OpenGL and OpenGL ES 3.
std::string GlslHeader(bool gles);

/// A linked GLSL program with its uniform locations looked up once. Needs a current context.
class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; returns the compiler's or linker's message on failure, empty on success.
    /// `defines` go right after the version line of both stages.
    std::string Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                      bool gles, const std::string& defines = {});
    void Use() const;
    /// Location of a uniform, -1 when the program has none of that name (then setting it does nothing).
    int Uniform(const char* name);
    unsigned id() const { return m_id; }

  private:
    unsigned m_id = 0;
    std::map<std::string, int, std::less<>> m_uniforms;
};

}  // namespace marbo

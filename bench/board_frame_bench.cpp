// Frame cost of shipped boards beside a bare reference drawn in the same process and context: the board's
// boxes (every mesh renderer showing a box, with its world matrix, through the board's own camera) drawn
// in one instanced call with a one-light shader. The engine frame is the whole frame a player pays for
// (steps, physics, UI and drawing); both finish on the GPU every frame at 1280 x 720.
//   bench_board_frame_bench [--smoke] [scene...]   (default: lvl3 lvl6 lvl12 lvl25)
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/real_time_driver.h"
#include "engine/render/renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/store/player_prefs.h"
#include "game/game_setup.h"

using namespace marbo;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

/// The reference: instanced boxes, matrices uploaded once, one light, a framebuffer of its own.
class BareBoxes {
  public:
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
            glDeleteShader(s);
        }
        glLinkProgram(m_program);
        const MeshData box = MakeMesh(MeshKind::Box);
        std::vector<float> vertices;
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
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
        glBindBuffer(GL_ARRAY_BUFFER, vbo[1]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(Mat4)), models.data(),
                     GL_STATIC_DRAW);
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(static_cast<GLuint>(3 + c));
            glVertexAttribPointer(static_cast<GLuint>(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                  reinterpret_cast<void*>(sizeof(Vec4) * static_cast<size_t>(c)));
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
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_viewProjection = viewProjection;
        return complete;
    }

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

template <class Fn>
double MsPerFrame(int frames, Fn&& frame) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
        glFinish();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           frames;
}

/// Measures one board; false when it cannot be drawn.
bool MeasureBoard(const std::string& scene, int frames, int rounds) {
    PlayerPrefs::InstallFreshMemoryStore();
    Engine engine;
    RuntimeOptions options;
    options.headless = true;
    options.contentDir = MARBO_CONTENT_DIR;
    options.seed = 1;
    if (std::string e = InstallRuntime(engine, options); !e.empty()) return false;
    Content::Get().RegisterScenes(engine);
    WindowSettings window;
    window.width = kWidth;
    window.height = kHeight;
    window.hidden = true;
    window.vsync = false;
    if (std::string e = EnsureRenderer(engine, window); !e.empty()) {
        std::fprintf(stderr, "board_frame_bench: %s\n", e.c_str());
        return false;
    }
    if (!engine.LoadSceneNow(scene)) return false;
    for (int i = 0; i < 60; ++i) engine.Frame(1.f / 60.f);  // settle: starts, first layouts, atlases

    std::vector<Mat4> boxes;
    engine.world().ForEachObject([&boxes](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get());
                r && r->isActiveAndEnabled() && r->mesh == MeshKind::Box)
                boxes.push_back(r->transform().localToWorldMatrix());
    });
    const Camera* camera = Camera::main();
    BareBoxes bare;
    if (!camera || !bare.Build(boxes, camera->viewProjectionMatrix())) return false;

    auto gameFrame = [&engine] { engine.Frame(1.f / 60.f); };
    auto bareFrame = [&bare] { bare.Frame(); };
    double gameMs = 0, bareMs = 0;
    // Rounds alternate so both see the same machine load.
    for (int round = 0; round < rounds; ++round) {
        bareMs += MsPerFrame(frames, bareFrame);
        gameMs += MsPerFrame(frames, gameFrame);
    }
    gameMs /= rounds;
    bareMs /= rounds;
    const RenderStats& s = engine.Service<Renderer>()->stats();
    std::printf(
        "%-8s game %.3f ms (%d draw calls, %ld triangles), bare %.3f ms (1 call, %zu boxes): %.2fx (goal <= "
        "1.25x)\n",
        scene.c_str(), gameMs, s.drawCalls, s.triangles, bareMs, boxes.size(),
        bareMs > 0 ? gameMs / bareMs : 0);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    bool smoke = false;
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else
            scenes.push_back(argv[i]);
    }
    if (scenes.empty())
        scenes = smoke ? std::vector<std::string>{"lvl6"}
                       : std::vector<std::string>{"lvl3", "lvl6", "lvl12", "lvl25"};
    Log::SetQuiet(true);
    RegisterEngineTypes();
    game::RegisterGameTypes();
    for (const std::string& p : LoadContent(MARBO_CONTENT_DIR)) std::fprintf(stderr, "%s\n", p.c_str());
    int failed = 0;
    for (const std::string& scene : scenes)
        if (!MeasureBoard(scene, smoke ? 5 : 200, smoke ? 1 : 5)) {
            std::fprintf(stderr, "board_frame_bench: %s cannot be measured\n", scene.c_str());
            ++failed;
        }
    return failed == 0 ? 0 : 1;
}

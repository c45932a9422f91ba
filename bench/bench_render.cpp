// Frame time of the renderer on a level-sized board (300 tiles, 20 point lights, a line of world text)
// beside a bare baseline drawn in the same process and context: the same 300 cubes, instanced, with a
// minimal shader and no engine. Both draw 1280 × 720 offscreen and finish every frame on the GPU. The
// engine is timed with its default per-vertex lighting and, for comparison, with per-pixel lighting.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/real_time_driver.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

using namespace marbo;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kColumns = 20, kRows = 15;  // 300 tiles
constexpr int kLights = 20;
constexpr int kFrames = 600;
constexpr int kRounds = 3;
constexpr int kWarmUp = 30;
constexpr float kTileGap = 1.1f;

Vec3 TilePosition(int i) {
    const int x = i % kColumns, z = i / kColumns;
    return {(static_cast<float>(x) - kColumns / 2.f) * kTileGap, -0.3f,
            (static_cast<float>(z) - kRows / 2.f) * kTileGap};
}

void BuildScene() {
    for (int i = 0; i < kColumns * kRows; ++i) {
        GameObject* o = GameObject::Create("Tile");
        o->transform().SetPosition(TilePosition(i));
        o->transform().localScale = {1.f, 0.6f, 1.f};
        auto* r = o->AddComponent<MeshRenderer>();
        r->material()->color = Color::FromBytes(60, 64, 90);
        if (i % 4 == 0)
            r->material()->emissionColor = i % 8 == 0 ? Color{255, 0, 164, 1} : Color{0, 245, 240, 1};
    }
    for (int i = 0; i < kLights; ++i) {
        GameObject* o = GameObject::Create("Lamp");
        const float a = static_cast<float>(i) * 0.9f;
        o->transform().SetPosition({std::cos(a) * 8.f, 1.5f, std::sin(a) * 6.f});
        auto* l = o->AddComponent<Light>();
        l->color = {0.5f + 0.5f * std::cos(a), 0.6f, 0.5f + 0.5f * std::sin(a), 1};
        l->range = 5.f;
        l->intensity = 1.5f;
    }
    GameObject* label = GameObject::Create("Label");
    label->transform().SetPosition({0, 2.5f, 0});
    label->transform().SetEulerAngles({40, 225, 0});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "Level 12   moves 34   diamonds 5/9";
    text->anchor = TextAnchor::MiddleCenter;
    text->fontSize = 40;
    text->characterSize = 0.05f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({13, 17, 13});
    cam->transform().SetEulerAngles({43.3f, 225, 0});
    auto* c = cam->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = Color::FromBytes(10, 12, 24);
}

/// The bare baseline: a cube, instance matrices uploaded once, a one-light shader, its own framebuffer.
class Baseline {
  public:
    bool Build(const Mat4& viewProjection) {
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
        for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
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
        const MeshData cube = MakeMesh(MeshKind::Box);
        std::vector<float> verts;
        for (std::uint16_t i : cube.indices) {
            const MeshVertex& v = cube.vertices[i];
            verts.insert(verts.end(),
                         {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z});
        }
        m_vertexCount = static_cast<int>(cube.indices.size());
        std::vector<Mat4> models;
        for (int i = 0; i < kColumns * kRows; ++i)
            models.push_back(glm::scale(glm::translate(Mat4(1.f), TilePosition(i)), Vec3(1.f, 0.6f, 1.f)));
        glGenVertexArrays(1, &m_vao);
        glBindVertexArray(m_vao);
        GLuint vbo[2];
        glGenBuffers(2, vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(),
                     GL_STATIC_DRAW);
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
        glDrawArraysInstanced(GL_TRIANGLES, 0, m_vertexCount, kColumns * kRows);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

  private:
    GLuint m_program = 0, m_vao = 0, m_fbo = 0;
    int m_vertexCount = 0;
    Mat4 m_viewProjection{1.f};
};

template <class Fn>
double TimeFrames(int frames, Fn&& frame) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
        glFinish();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetQuiet(true);
    Engine engine;
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.hidden = true;
    settings.vsync = false;
    if (std::string e = EnsureRenderer(engine, settings); !e.empty()) {
        std::fprintf(stderr, "bench_render: %s\n", e.c_str());
        return 1;
    }
    Renderer& renderer = *engine.Service<Renderer>();
    BuildScene();
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    Baseline baseline;
    if (!baseline.Build(Camera::main()->viewProjectionMatrix())) {
        std::fprintf(stderr, "bench_render: the baseline cannot be built\n");
        return 1;
    }
    bool perPixel = false;
    RenderSettings::SetQualitySource([&perPixel] {
        RenderQuality q;
        q.perPixelLighting = perPixel;
        return q;
    });
    auto engineFrame = [&] { engine.Frame(1.f / 60.f); };
    auto perPixelFrame = [&] {
        perPixel = true;
        engine.Frame(1.f / 60.f);
        perPixel = false;
    };
    auto baselineFrame = [&] { baseline.Frame(); };
    const auto firstStart = std::chrono::steady_clock::now();
    engineFrame();
    glFinish();
    const double firstFrame =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstStart).count();
    TimeFrames(kWarmUp, engineFrame);
    TimeFrames(kWarmUp, perPixelFrame);
    TimeFrames(kWarmUp, baselineFrame);

    // Rounds alternate so every variant sees the same machine load.
    double engineMs = 0, perPixelMs = 0, baselineMs = 0;
    for (int round = 0; round < kRounds; ++round) {
        baselineMs += TimeFrames(kFrames / kRounds, baselineFrame);
        engineMs += TimeFrames(kFrames / kRounds, engineFrame);
        perPixelMs += TimeFrames(kFrames / kRounds, perPixelFrame);
    }
    engineMs /= kFrames;
    perPixelMs /= kFrames;
    baselineMs /= kFrames;
    engineFrame();
    const RenderStats& s = renderer.stats();
    std::printf("first frame: %.1f ms\n", firstFrame);
    std::printf(
        "engine:    %.3f ms/frame (%.0f fps), %d draw calls/frame, %d mesh instances in %d batch(es), %d "
        "point lights\n",
        engineMs, 1000.0 / engineMs, s.drawCalls, s.meshInstances, s.meshBatches, s.pointLights);
    std::printf("per pixel: %.3f ms/frame (%.0f fps), the same scene lit per pixel\n", perPixelMs,
                1000.0 / perPixelMs);
    std::printf("baseline:  %.3f ms/frame (%.0f fps), 1 draw call/frame\n", baselineMs, 1000.0 / baselineMs);
    std::printf("engine / baseline: %.2fx (per pixel: %.2fx)\n", engineMs / baselineMs,
                perPixelMs / baselineMs);
    return 0;
}

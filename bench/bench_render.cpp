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

#include "bench/support/bare_boxes.h"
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

// Taken from the baseline so that both sides fill the same number of pixels.
constexpr int kWidth = bench::BareBoxes::kWidth, kHeight = bench::BareBoxes::kHeight;
constexpr int kColumns = 20, kRows = 15;  // 300 tiles
constexpr int kLights = 20;
constexpr int kFrames = 600;
// kFrames must divide evenly by this: 600 / 3 gives 200 frames a round. With a remainder fewer
// frames would run than the averages divide by.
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
        // Every fourth tile glows, 75 of the 300, alternating between two colours: tile 0 takes
        // the first, tile 4 the second, tile 8 the first again.
        if (i % 4 == 0)
            r->material()->emissionColor = i % 8 == 0 ? Color{255, 0, 164, 1} : Color{0, 245, 240, 1};
    }
    for (int i = 0; i < kLights; ++i) {
        GameObject* o = GameObject::Create("Lamp");
        // Steps of 0.9 radians carry the 20 lamps about 2.7 times round an ellipse of 8 by 6. A
        // full turn is no multiple of the step, so no two lamps share a place.
        const float a = static_cast<float>(i) * 0.9f;
        o->transform().SetPosition({std::cos(a) * 8.f, 1.5f, std::sin(a) * 6.f});
        auto* l = o->AddComponent<Light>();
        // A sine or cosine from -1 to 1 is halved and shifted, so red and blue stay between 0 and
        // 1.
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

// Returns the total in milliseconds, not the average. glFinish waits for the GPU inside the timed
// span; without it the clock could stop while drawing was still queued.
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
    // Must come before SDL starts. The final 0 leaves a driver already chosen in the environment
    // alone.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetQuiet(true);
    Engine engine;
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.hidden = true;
    // With vsync on, waiting for the display could hide the real cost of a frame.
    settings.vsync = false;
    // Comes before the scene, the glGetString call and the baseline, since the GL calls need a
    // current context and the service fetched next must exist.
    if (std::string e = EnsureRenderer(engine, settings); !e.empty()) {
        std::fprintf(stderr, "bench_render: %s\n", e.c_str());
        return 1;
    }
    Renderer& renderer = *engine.Service<Renderer>();
    BuildScene();
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    std::vector<Mat4> tiles;
    // The scale repeats the tiles' localScale in BuildScene. Change both together, or the two
    // sides no longer draw the same boxes.
    for (int i = 0; i < kColumns * kRows; ++i)
        tiles.push_back(glm::scale(glm::translate(Mat4(1.f), TilePosition(i)), Vec3(1.f, 0.6f, 1.f)));
    bench::BareBoxes baseline;
    // The view comes from the camera made in BuildScene, so the scene has to be built first.
    if (!baseline.Build(tiles, Camera::main()->viewProjectionMatrix())) {
        std::fprintf(stderr, "bench_render: the baseline cannot be built\n");
        return 1;
    }
    bool perPixel = false;
    // The callback holds perPixel by reference, so a frame switches lighting by setting the flag,
    // without registering a new source.
    RenderSettings::SetQualitySource([&perPixel] {
        RenderQuality q;
        q.perPixelLighting = perPixel;
        return q;
    });
    auto engineFrame = [&] { engine.Frame(1.f / 60.f); };
    // The flag is put back after the frame because engineFrame never sets it and relies on finding
    // it false.
    auto perPixelFrame = [&] {
        perPixel = true;
        engine.Frame(1.f / 60.f);
        perPixel = false;
    };
    auto baselineFrame = [&] { baseline.Frame(); };
    // Timed alone and ahead of the warm-up, so that one-time work done on first use shows in this
    // figure and stays out of the averages.
    const auto firstStart = std::chrono::steady_clock::now();
    engineFrame();
    glFinish();
    const double firstFrame =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstStart).count();
    // The times returned here are dropped; each variant only gets 30 frames to settle.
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
    // The sums cover all rounds, so dividing by kFrames gives milliseconds per frame.
    engineMs /= kFrames;
    perPixelMs /= kFrames;
    baselineMs /= kFrames;
    // The last timed frame was lit per pixel. One more with the default lighting makes the counts
    // read next belong to the engine line they are printed on.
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
    // Ratios of the averages: 0.6 ms against 0.5 ms would print as 1.20x.
    std::printf("engine / baseline: %.2fx (per pixel: %.2fx)\n", engineMs / baselineMs,
                perPixelMs / baselineMs);
    return 0;
}

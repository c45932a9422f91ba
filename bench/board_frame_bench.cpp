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

#include "bench/support/bare_boxes.h"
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

constexpr int kWidth = bench::BareBoxes::kWidth, kHeight = bench::BareBoxes::kHeight;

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
    bench::BareBoxes bare;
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

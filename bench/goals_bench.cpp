// The performance goals measured on whole runs of the game, each beside its bare reference in the same run
// (rounds interleaved, medians reported):
//   start-up      start to the first presented menu frame (a run of one frame), against a bare SDL + GL
//   window memory        peak resident memory of the windowed menu (60 frames), against the bare window
//   simulation    `marbo --play-solutions` as a whole process: game seconds per wall second
//   draw calls    most draw calls of a frame on every scene (reference: one instanced call)
//   allocations   heap allocations per steady frame on every scene, headless and drawn (reference: 0)
// `--smoke` runs one short round of each, for the test suite: it checks the runs work, never their speed.
// `--marbo PATH` measures another build of the game (an older one: rows it cannot answer print -1).
// Windowed runs need a display; without one they draw through SDL's offscreen driver.
#include <SDL.h>
#include <SDL_opengl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    double peakMb = 0;
    int status = -1;
    std::string output;
};

std::string g_self;

/// Runs a program to its end, collecting its standard output, wall time and peak resident memory.
Run RunChild(const std::vector<std::string>& args) {
    Run r;
    int out[2];
    if (pipe(out) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return r;
    }
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.output.append(buf, std::size_t(n));
    close(out[0]);
    struct rusage usage {};
    int status = 0;
    wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakMb = double(usage.ru_maxrss) / 1024.0;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

/// The number after `label` in a text, or -1.
double NumberAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) return -1;
    return std::atof(text.c_str() + at + label.size());
}

/// A bare window: SDL, a GL 3.3 core context, one cleared and presented frame per `frames`.
int BareWindow(int frames) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                     SDL_WINDOW_OPENGL);
    if (!w) return 1;
    SDL_GLContext gl = SDL_GL_CreateContext(w);
    if (!gl) return 1;
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.1f, 0.1f, 0.2f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(w);
    }
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

struct Options {
    bool smoke = false;
    std::string marbo;
    std::string dataDir;
};

std::vector<std::string> Marbo(const Options& o, std::vector<std::string> args) {
    args.insert(args.begin(), {o.marbo, "--data-dir", o.dataDir});
    return args;
}

void StartUpAndMemory(const Options& o) {
    const int rounds = o.smoke ? 1 : 7;
    std::vector<double> game, bare, gameMb, bareMb;
    for (int i = 0; i < rounds; ++i) {
        const Run g = RunChild(Marbo(o, {"--scene", "Start", "--frames", "1"}));
        const Run b = RunChild({g_self, "--bare-window", "1"});
        game.push_back(g.seconds);
        bare.push_back(b.seconds);
        // The smoke keeps to the one-frame runs' peaks; a measurement lets the menu run a second.
        gameMb.push_back(o.smoke ? g.peakMb
                                 : RunChild(Marbo(o, {"--scene", "Start", "--frames", "60"})).peakMb);
        bareMb.push_back(o.smoke ? b.peakMb : RunChild({g_self, "--bare-window", "60"}).peakMb);
    }
    const double g = Median(game), b = Median(bare);
    std::printf("start-up: %.3f s to the first menu frame, bare window %.3f s: %.2fx (goal <= 2x)\n", g, b,
                b > 0 ? g / b : 0);
    const double gm = Median(gameMb), bm = Median(bareMb);
    std::printf(
        "memory: windowed menu peak %.1f MB, bare window %.1f MB: %.1f MB above (goal <= 120 MB, <= 30 MB "
        "above)\n",
        gm, bm, gm - bm);
}

void Simulation(const Options& o) {
    // The smoke plays one board's worth of frames instead of the whole catalogue.
    const Run r = o.smoke ? RunChild(Marbo(o, {"--headless", "--scene", "lvl1", "--frames", "60"}))
                          : RunChild(Marbo(o, {"--play-solutions", "--bench"}));
    const double game = o.smoke ? 1.0 : NumberAfter(r.output, "simulated ");
    std::printf("simulation: %.1f s of game time in %.3f s for the whole process: %.0fx (goal >= 2000x)%s\n",
                game, r.seconds, r.seconds > 0 ? game / r.seconds : 0, r.status == 0 ? "" : " [run failed]");
}

std::vector<std::string> Scenes(const Options& o) {
    if (o.smoke) return {"lvl6"};
    std::vector<std::string> scenes;
    std::ifstream in(std::string(MARBO_CONTENT_DIR) + "/build.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The build order is one flat list of quoted names.
    for (std::size_t at = text.find('['); at != std::string::npos;) {
        const std::size_t open = text.find('"', at + 1);
        if (open == std::string::npos || open > text.find(']')) break;
        const std::size_t close = text.find('"', open + 1);
        scenes.push_back(text.substr(open + 1, close - open - 1));
        at = close;
    }
    return scenes;
}

void DrawCallsAndAllocations(const Options& o) {
    const std::string frames = o.smoke ? "10" : "300";
    // -1 throughout when the game cannot print its statistics (an older build).
    int worstDraws = -1;
    double worstHeadless = -1, worstDrawn = -1;
    for (const std::string& scene : Scenes(o)) {
        const Run drawn = RunChild(Marbo(o, {"--scene", scene, "--frames", frames, "--stats"}));
        const Run headless =
            RunChild(Marbo(o, {"--headless", "--scene", scene, "--frames", frames, "--stats"}));
        const int draws = int(NumberAfter(drawn.output, "(most "));
        const double allocDrawn = NumberAfter(drawn.output, "per frame (");
        const double allocHeadless = NumberAfter(headless.output, "per frame (");
        std::printf("  %-16s %3d draw calls at most; steady frames allocate %.2f headless, %.2f drawn\n",
                    scene.c_str(), draws, allocHeadless, allocDrawn);
        worstDraws = std::max(worstDraws, draws);
        worstHeadless = std::max(worstHeadless, allocHeadless);
        worstDrawn = std::max(worstDrawn, allocDrawn);
    }
    std::printf("draw calls: at most %d on a scene, bare instanced 1 (goal <= 8)\n", worstDraws);
    std::printf("allocations: at most %.2f per steady frame headless, %.2f drawn, bare 0 (goal 0)\n",
                worstHeadless, worstDrawn);
}

}  // namespace

int main(int argc, char** argv) {
    g_self = std::filesystem::absolute(argv[0]).string();
    if (argc == 3 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow(std::atoi(argv[2]));
    Options o;
    o.marbo = MARBO_APP;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            o.smoke = true;
        else if (std::strcmp(argv[i], "--marbo") == 0 && i + 1 < argc)
            o.marbo = argv[++i];
    }
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("marbo_goals_" + std::to_string(getpid()));
    o.dataDir = data.string();
    StartUpAndMemory(o);
    Simulation(o);
    DrawCallsAndAllocations(o);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return 0;
}

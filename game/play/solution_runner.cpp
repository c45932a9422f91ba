#include "game/play/solution_runner.h"

#include <chrono>
#include <cstdio>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/runtime.h"
#include "engine/store/player_prefs.h"
#include "game/level/level_group.h"
#include "game/level/level_states.h"
#include "game/level/star_level.h"

namespace marbo::game {
namespace {

// A run ends this long after the win panel has appeared, or after the script's end when nothing happens.
constexpr int kFramesAfterWin = 240;
constexpr int kMaxFrames = 60 * 60 * 5;

int CountStars(const StarLevel& l) {
    return int(l.IsGetFirstStar()) + int(l.IsGetSecondStar()) + int(l.IsGetThirdStar());
}

}  // namespace

std::filesystem::path SolutionFile(const std::filesystem::path& contentDir, const std::string& scene) {
    return contentDir / "solutions" / (scene + ".txt");
}

SolutionResult PlaySolution(const StarLevel& level, const std::filesystem::path& contentDir,
                            const std::filesystem::path& solution) {
    SolutionResult r;
    r.scene = level.levelSceneName;
    r.limit = level.maximumPlayerMoveToGetChallege;
    r.hasSolution = std::filesystem::exists(solution);
    if (!r.hasSolution) {
        r.error = "no solution " + solution.string();
        return r;
    }
    PlayerPrefs::InstallFreshMemoryStore();
    const auto wallStart = std::chrono::steady_clock::now();
    {
        Engine engine;
        RuntimeOptions options;
        options.headless = true;
        options.contentDir = contentDir;
        options.inputFile = solution.string();
        options.seed = 1;
        if (std::string e = InstallRuntime(engine, options); !e.empty()) {
            r.error = e;
            return r;
        }
        Content::Get().RegisterScenes(engine);
        if (!engine.LoadSceneNow(r.scene)) {
            r.error = "scene " + r.scene + " did not load";
            return r;
        }
        int wonAt = -1;
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            engine.Frame(options.headlessFrameTime);
            LevelStates* states = LevelStates::Instance;
            if (states) {
                r.moves = states->NumberOfPlayerMoves();
                r.diamondsCollected = states->NumberOfCollectedDiamond();
                if (states->state == LevelStates::State::Lose) break;
            }
            if (wonAt < 0 && level.IsGetFirstStar()) wonAt = frame;
            if (wonAt >= 0 && frame - wonAt >= kFramesAfterWin) break;
            if (engine.quitRequested) break;
        }
        r.diamondsLeft = static_cast<int>(GameObject::FindGameObjectsWithTag("Diamond").size());
        r.gameSeconds = Time::timeAsDouble();
        r.won = level.IsGetFirstStar();
        r.stars = CountStars(level);
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return r;
}

int PlayAllSolutions(const std::filesystem::path& contentDir, bool bench) {
    const LevelGroup* group = Content::Get().Find<LevelGroup>("LevelGroup");
    if (!group) {
        std::printf("no level catalogue (LevelGroup)\n");
        return 1;
    }
    Log::SetQuiet(true);
    int passed = 0, failed = 0;
    double game = 0, wall = 0, slowest = 0;
    std::string slowestScene;
    for (const Level* entry : group->levels) {
        const auto* level = dynamic_cast<const StarLevel*>(entry);
        if (!level) continue;
        const SolutionResult r = PlaySolution(*level, contentDir, SolutionFile(contentDir, level->levelSceneName));
        std::printf("%-8s won=%s stars=%d moves=%d limit=%d diamonds=%d left=%d%s%s\n", r.scene.c_str(),
                    r.won ? "yes" : "no", r.stars, r.moves, r.limit, r.diamondsCollected, r.diamondsLeft,
                    r.error.empty() ? "" : "  ", r.error.c_str());
        (r.passed() ? passed : failed)++;
        game += r.gameSeconds;
        wall += r.wallSeconds;
        if (r.wallSeconds > slowest) {
            slowest = r.wallSeconds;
            slowestScene = r.scene;
        }
    }
    Log::SetQuiet(false);
    if (bench)
        std::printf("simulated %.1f s of game time in %.3f s of wall time: %.0fx real time (slowest: %s, %.3f s)\n",
                    game, wall, wall > 0 ? game / wall : 0.0, slowestScene.c_str(), slowest);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

}  // namespace marbo::game

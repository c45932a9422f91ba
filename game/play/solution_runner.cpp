/*
 * Replays the recorded solution of each star level without a window and reports whether it still
 * wins. PlayAllSolutions walks the level catalogue, PlaySolutionAtAllPaces plays one level at its
 * recorded timing, at several swipe paces and at other frame times, and PlaySolution does a single
 * run in an engine of its own. CheckEndStates then compares the runs with each other and with the
 * stored hash, and puts any disagreement into the `error` of the run concerned. A guided level is
 * played twice over: once with its tutorial, which ends in the main menu, and once as ordinary
 * play.
 */
#include "game/play/solution_runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/store/player_prefs.h"
#include "game/level/level_group.h"
#include "game/level/level_states.h"
#include "game/level/star_level.h"
#include "game/level/win_menu_manager.h"
#include "game/play/end_state.h"
#include "game/play/solution_paces.h"
#include "game/save/resource_manager.h"
#include "game/save/save_keys.h"
#include "game/tutorial/help_lvl1.h"

namespace marbo::game {
namespace {

// A run ends this long after the win panel has appeared, or after the script's end when nothing happens.
constexpr int kFramesAfterWin = 240;
// 18000 frames, or five minutes of game time at the recorded 1/60 s; it ends a run that neither
// wins nor loses.
constexpr int kMaxFrames = 60 * 60 * 5;
// Frames the main menu runs after a guided level returned to it: its first-run step runs on the first
// physics step.
constexpr int kFramesInMenu = 10;

// The scene name occurs in two spellings, and both count as the menu.
bool IsMainMenu(const std::string& scene) {
    return scene == "Start" || scene == "start";
}

int CountStars(const StarLevel& l) {
    return int(l.IsGetFirstStar()) + int(l.IsGetSecondStar()) + int(l.IsGetThirdStar());
}

// A path that cannot be opened gives an empty text. Line ends are kept as they are, since
// ReadSolutionPaces trims them itself.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Prints one line per run, with a shorter set of values for a guided run, which has no win state
// to hash.
void PrintResult(const SolutionResult& r) {
    char pace[32] = "";
    if (r.pace > 0) std::snprintf(pace, sizeof pace, " at %.2f s", r.pace);
    // This overwrites the pace text. The callers here vary either the pace or the frame time, not
    // both, so nothing is lost.
    if (r.frameTime != kRecordedFrameTime)
        std::snprintf(pace, sizeof pace, " at 1/%.0f s frames", 1 / r.frameTime);
    // Appends behind whatever is there; the longest result, " at 1/120 s frames (replay)", has 27
    // characters and fits the buffer of 32.
    if (r.tutorialDone) std::snprintf(pace + std::strlen(pace), sizeof pace - std::strlen(pace), " (replay)");
    if (r.guided) {
        std::printf("%-8s%s guided: menu=%s won=%s moves=%d diamonds=%d left=%d wallet=%d%s%s\n",
                    r.scene.c_str(), pace, r.returnedToMenu ? "yes" : "no", r.won ? "yes" : "no", r.moves,
                    r.diamondsCollected, r.diamondsLeft, r.walletInMenu, r.error.empty() ? "" : "  ",
                    r.error.c_str());
        return;
    }
    std::printf("%-8s%s won=%s stars=%d moves=%d limit=%d diamonds=%d left=%d hash=%s%s%s\n", r.scene.c_str(),
                pace, r.won ? "yes" : "no", r.stars, r.moves, r.limit, r.diamondsCollected, r.diamondsLeft,
                r.endStateHash.c_str(), r.error.empty() ? "" : "  ", r.error.c_str());
}

// The first line where two end states differ, both sides quoted.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    // For "moves 5" expected and "moves 6" found, the result reads "'moves 6' where it had 'moves
    // 5'".
    std::istringstream a(expected), b(actual);
    std::string lineA, lineB;
    while (true) {
        const bool moreA = bool(std::getline(a, lineA)), moreB = bool(std::getline(b, lineB));
        if (!moreA && !moreB) return "the same text";
        if (!moreA) lineA = "(nothing)";
        if (!moreB) lineB = "(nothing)";
        // The two end checks matter when a real line happens to read "(nothing)": a text that
        // stops early still counts as different.
        if (lineA != lineB || !moreA || !moreB) return "'" + lineB + "' where it had '" + lineA + "'";
    }
}

// WriteEndStateHash spells out the same command in the comment it writes, so a change here belongs
// there too.
constexpr const char* kRecordCommand = "build/app/marbo --play-solutions --record-hashes";

// The level's ordinary play at its recorded timing against the hash beside the solution, and each play at
// another frame time against the same play at the recorded one; or, when recording, the hash written once
// they all agree. The guided level's guided play ends in the menu, not in a win, and has no hash.
void CheckEndStates(std::vector<SolutionResult>& runs, const std::filesystem::path& contentDir, bool record) {
    // Finds the run to compare with: recorded pace and frame time, and the same kind of play. The
    // pointer leads into `runs`, which must not grow while it is in use.
    auto recordedTiming = [&](const SolutionResult& like) -> SolutionResult* {
        for (SolutionResult& b : runs)
            if (b.pace == 0 && b.frameTime == kRecordedFrameTime && b.guided == like.guided &&
                b.tutorialDone == like.tutorialDone)
                return &b;
        return nullptr;
    };
    bool agree = true;
    for (SolutionResult& r : runs) {
        // Runs at another swipe pace are left out: they have to win, but may end in a different
        // state. Runs that already carry an error keep that one.
        if (r.guided || r.pace > 0 || r.frameTime == kRecordedFrameTime || !r.error.empty()) continue;
        const SolutionResult* base = recordedTiming(r);
        if (!base || base->endStateHash == r.endStateHash) continue;
        agree = false;
        r.error =
            "ends in another state than at 1/60 s frames: " + FirstDifference(base->endState, r.endState);
    }
    SolutionResult probe;
    // Picks the ordinary play. On a guided level that is the run with the tutorial marked as done;
    // on any other level it is the first run, so `runs` must not be empty and its first entry must
    // be the plain one.
    probe.tutorialDone = runs.front().guided;
    SolutionResult* found = recordedTiming(probe);
    if (!found || !found->error.empty()) return;
    SolutionResult& recorded = *found;
    const std::filesystem::path file = EndStateHashFile(contentDir, recorded.scene);
    if (record) {
        // Nothing is written unless the frame times agree and the recorded run passed, so a broken
        // run cannot replace a good hash.
        if (agree && recorded.passed() && !WriteEndStateHash(file, recorded.scene, recorded.endStateHash))
            recorded.error = "cannot write " + file.string();
        return;
    }
    // Having no stored hash is an error too, so a new solution does not pass until its end state
    // has been recorded.
    const std::optional<std::string> want = ReadEndStateHash(file);
    if (!want)
        recorded.error = "no end state recorded in " + file.string() + " (record it: " + kRecordCommand + ")";
    else if (*want != recorded.endStateHash)
        recorded.error = "ends in state " + recorded.endStateHash + ", not in the " + *want +
                         " recorded in " + file.string() + " (when the change is meant: " + kRecordCommand +
                         ")";
}

}  // namespace

std::filesystem::path SolutionFile(const std::filesystem::path& contentDir, const std::string& scene) {
    return contentDir / "solutions" / (scene + ".txt");
}

// Plays one solution from a fresh start and returns what was seen. A pace of 0 keeps the recorded
// swipe timing, and a frame time of 0 means the recorded one. On an early failure `error` is set
// and the values not yet reached keep their defaults.
SolutionResult PlaySolution(const StarLevel& level, const std::filesystem::path& contentDir,
                            const std::filesystem::path& solution, float pace, float frameTime,
                            bool tutorialDone, bool reducedMotion) {
    SolutionResult r;
    r.tutorialDone = tutorialDone;
    r.scene = level.levelSceneName;
    r.pace = pace;
    r.frameTime = frameTime > 0 ? frameTime : kRecordedFrameTime;
    r.limit = level.maximumPlayerMoveToGetChallege;
    r.hasSolution = std::filesystem::exists(solution);
    if (!r.hasSolution) {
        r.error = "no solution " + solution.string();
        return r;
    }
    // Each run gets an empty store in memory, so progress from an earlier run cannot leak in. The
    // flags below have to follow it, or they would go to the store that is being replaced.
    PlayerPrefs::InstallFreshMemoryStore();
    if (tutorialDone) SaveKeys::kIsPlayTutorial.Set(1);
    if (reducedMotion) SetFlag(SaveKeys::kReducedMotion.key, true);
    const auto wallStart = std::chrono::steady_clock::now();
    {
        // The engine lives in this inner block, so the wall time read after it includes taking the
        // engine down. Whatever looks at live objects has to happen before the block ends.
        Engine engine;
        RuntimeOptions options;
        options.headless = true;
        options.contentDir = contentDir;
        // A fixed seed, so that runs of the same script draw the same random numbers and their end
        // states can be compared.
        options.seed = 1;
        options.headlessFrameTime = r.frameTime;
        const InputScript script = LoadInputScript(solution);
        if (!script.ok()) {
            r.error = script.error;
            return r;
        }
        // Frame conversion comes first and re-spacing second, so the pace is worked out in frames
        // of the length this run really uses.
        const std::vector<ScriptedEvent> events =
            r.frameTime == kRecordedFrameTime ? script.events : RetimeFrames(script.events, r.frameTime);
        options.inputEvents = pace > 0 ? RespaceSwipes(events, pace, r.frameTime) : events;
        if (std::string e = InstallRuntime(engine, options); !e.empty()) {
            r.error = e;
            return r;
        }
        Content::Get().RegisterScenes(engine);
        if (!engine.LoadSceneNow(r.scene)) {
            r.error = "scene " + r.scene + " did not load";
            return r;
        }
        // The limits are counted in recorded frames' worth of time.
        const int framesAfterWin = int(std::lround(kFramesAfterWin * kRecordedFrameTime / r.frameTime));
        // At 1/30 s this gives 9000 frames, with 120 after the win; at 1/120 s it gives 36000 and
        // 480. In game time that is the same five minutes and four seconds.
        const int maxFrames = int(std::lround(kMaxFrames * kRecordedFrameTime / r.frameTime));
        // A run is guided when the scene holds a helpLvl1 object and the tutorial has not been
        // marked as done.
        r.guided = !tutorialDone && GameObject::FindObjectOfType<helpLvl1>(true) != nullptr;
        int wonAt = -1;
        int menuAt = -1;
        for (int frame = 0; frame < maxFrames; ++frame) {
            engine.Frame(options.headlessFrameTime);
            // Once the menu is reached, the level's values are no longer read, so moves and
            // diamonds keep their last state from the level. If the menu first shows at frame 500,
            // the loop ends at frame 510.
            if (r.guided && IsMainMenu(SceneManager::GetActiveScene().name())) {
                if (menuAt < 0) menuAt = frame;
                r.returnedToMenu = true;
                if (frame - menuAt >= kFramesInMenu) break;
                continue;
            }
            LevelStates* states = LevelStates::Instance;
            if (states) {
                r.moves = states->NumberOfPlayerMoves();
                r.diamondsCollected = states->NumberOfCollectedDiamond();
                // A lost run cannot turn into a win any more, so there is no need to play on to
                // the frame limit.
                if (states->state == LevelStates::State::Lose) break;
            }
            r.diamondsLeft = static_cast<int>(GameObject::FindGameObjectsWithTag("Diamond").size());
            // The first star stands for the win. `wonAt` is set once, so the end state is taken in
            // that one frame and not overwritten while the celebration runs.
            if (wonAt < 0 && level.IsGetFirstStar()) {
                wonAt = frame;
                // The board as the win leaves it, before the celebration moves anything.
                r.endState = EndStateText(level);
            }
            // Playing on after the win gives the panel time to show its stars, which are counted
            // after the loop.
            if (wonAt >= 0 && frame - wonAt >= framesAfterWin) break;
            if (engine.quitRequested) break;
        }
        if (r.returnedToMenu && ResourceManager::Instance)
            r.walletInMenu = ResourceManager::Instance->GetDiamond();
        r.gameSeconds = Time::timeAsDouble();
        r.won = level.IsGetFirstStar();
        r.stars = CountStars(level);
        // Without a win the state at the end of the run is used, so that there is still something
        // to compare and to show.
        if (wonAt < 0) r.endState = EndStateText(level);
        r.endStateHash = EndStateHash(r.endState);
        if (const WinMenuManager* panel = GameObject::FindObjectOfType<WinMenuManager>())
            for (const Handle<GameObject>& star : panel->starsObjects)
                if (star.Get() && star.Get()->activeSelf()) ++r.panelStars;
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return r;
}

std::vector<SolutionResult> PlaySolutionAtAllPaces(const StarLevel& level,
                                                   const std::filesystem::path& contentDir,
                                                   const std::filesystem::path& solution, bool recordHash) {
    // The first run uses the recorded timing and also tells whether the level is guided, which
    // decides the runs that follow. With the five default paces an ordinary level gets 8 runs and
    // a guided one 11.
    std::vector<SolutionResult> runs{PlaySolution(level, contentDir, solution)};
    if (!runs.front().hasSolution) return runs;
    const SolutionPaces paces = ReadSolutionPaces(ReadText(solution));
    // A faulty header stops the level here, before time is spent on paces that were not meant.
    if (!paces.error.empty()) {
        runs.front().error = solution.string() + ": " + paces.error;
        return runs;
    }
    const bool guided = runs.front().guided;
    if (guided)
        for (float frameTime : kOtherFrameTimes)
            runs.push_back(PlaySolution(level, contentDir, solution, 0, frameTime));
    // The guided level's ordinary play, or any other level's only play.
    if (guided) runs.push_back(PlaySolution(level, contentDir, solution, 0, 0, true));
    // `guided` is passed as `tutorialDone`: on a guided level these runs skip the tutorial, while
    // on other levels the flag stays unset.
    for (float pace : paces.paces) runs.push_back(PlaySolution(level, contentDir, solution, pace, 0, guided));
    for (float frameTime : kOtherFrameTimes)
        runs.push_back(PlaySolution(level, contentDir, solution, 0, frameTime, guided));
    CheckEndStates(runs, contentDir, recordHash);
    return runs;
}

// Returns 0 when no level failed and 1 otherwise, or when there is no catalogue, so it can serve
// as an exit code.
int PlayAllSolutions(const std::filesystem::path& contentDir, bool bench, bool recordHashes) {
    const LevelGroup* group = Content::Get().Find<LevelGroup>("LevelGroup");
    if (!group) {
        std::printf("no level catalogue (LevelGroup)\n");
        return 1;
    }
    // Log output is silenced while the levels run, so the result lines stay readable, and is
    // switched back on before the summary.
    Log::SetQuiet(true);
    int passed = 0, failed = 0;
    double game = 0, wall = 0, slowest = 0;
    std::string slowestScene;
    for (const Level* entry : group->levels) {
        // Entries that are not star levels are skipped and count neither as passed nor as failed.
        const auto* level = dynamic_cast<const StarLevel*>(entry);
        if (!level) continue;
        const std::vector<SolutionResult> runs = PlaySolutionAtAllPaces(
            *level, contentDir, SolutionFile(contentDir, level->levelSceneName), recordHashes);
        bool allPassed = true;
        for (const SolutionResult& r : runs) {
            // The recorded run is always shown; a re-timed one only when it failed.
            if ((r.pace == 0 && r.frameTime == kRecordedFrameTime) || !r.passed()) PrintResult(r);
            // A level passes when all its runs do, and it is counted once however many of them
            // fail.
            allPassed = allPassed && r.passed();
            game += r.gameSeconds;
            wall += r.wallSeconds;
            if (r.wallSeconds > slowest) {
                slowest = r.wallSeconds;
                slowestScene = r.scene;
            }
        }
        (allPassed ? passed : failed)++;
    }
    Log::SetQuiet(false);
    // 600 s of game time played in 2 s shows as 300x; the check on `wall` avoids a division by
    // zero when no level was played.
    if (bench)
        std::printf(
            "simulated %.1f s of game time in %.3f s of wall time: %.0fx real time (slowest: %s, %.3f s)\n",
            game, wall, wall > 0 ? game / wall : 0.0, slowestScene.c_str(), slowest);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

}  // namespace marbo::game

// The whole game killed with SIGKILL while it saves: on its first start (the first run's grants) and while
// it switches from the main menu to a level. Every value the store
// had committed before the kill must be there afterwards, and the store must open clean.
//
// A child process runs the game one frame per byte the parent sends and answers each frame with what the
// database file holds, read through a connection of its own. The parent lets it run to the frame it picked,
// sends the last byte, waits a random part of that frame's length and kills it. MARBO_KILLS=N sets the kills
// per test (hundreds for a long run); MARBO_KILL_SEED replays a run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/store/key_value_store.h"
#include "engine/store/player_prefs.h"
#include "game/game_setup.h"
#include "game/play/solution_runner.h"
#include "game/save/save_keys.h"
#include "tests/support/game_test.h"
#include "tests/support/process_state.h"
#include "tests/unit/store/temp_dir.h"

namespace marbo::game::test {
namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;

/// What the game plays in a child: a first scene and, from the end of `switchFrame` (when not 0), another;
/// with `solution`, the first scene's recorded solution.
struct Plan {
    const char* first;
    int switchFrame;
    const char* next;
    bool solution;
    int frames;
};
// The first start: the main menu makes its grants at its first physics step, and at frame 20 the first
// level is asked for.
constexpr Plan kFirstStart{"Start", 20, "lvl1", false, 40};

std::string ReadAll(int fd, size_t count) {
    std::string bytes(count, '\0');
    size_t got = 0;
    while (got < count) {
        const ssize_t n = read(fd, bytes.data() + got, count - got);
        if (n <= 0) return {};
        got += static_cast<size_t>(n);
    }
    return bytes;
}

// Every row of the key table as committed in the file: key, then the value as SQL text.
Snapshot ReadRows(sqlite3* db) {
    Snapshot rows;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM kv", -1, &select, nullptr) != SQLITE_OK)
        return rows;
    while (sqlite3_step(select) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    sqlite3_finalize(select);
    return rows;
}

std::string Encode(const Snapshot& rows) {
    std::string text;
    for (const auto& [key, value] : rows) text += key + '\t' + value + '\n';
    return text;
}

Snapshot Decode(const std::string& text) {
    Snapshot rows;
    size_t at = 0;
    while (at < text.size()) {
        const size_t tab = text.find('\t', at), end = text.find('\n', tab);
        rows[text.substr(at, tab - at)] = text.substr(tab + 1, end - tab - 1);
        at = end + 1;
    }
    return rows;
}

/// Child side: the game on a store in `dataDir`, a frame for every byte read from `goFd`, and after each
/// frame the committed rows on `reportFd` (length first). Never returns.
[[noreturn]] void RunGame(const Plan& plan, const fs::path& dataDir, int goFd, int reportFd) {
    KeyValueStore::OpenResult opened = KeyValueStore::Open(dataDir);
    if (!opened) _exit(2);
    PlayerPrefs::Install(opened.store.get());
    sqlite3* reader = nullptr;
    if (sqlite3_open_v2(opened.store->Path().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        _exit(3);

    RuntimeOptions options;
    options.headless = true;
    options.contentDir = MARBO_CONTENT_DIR;
    options.seed = 1;
    if (plan.solution) {
        // A player past the tutorial, as the recorded solutions are played.
        SaveKeys::kIsPlayTutorial.Set(1);
        const InputScript solution = LoadInputScript(SolutionFile(MARBO_CONTENT_DIR, plan.first));
        if (!solution.ok()) _exit(4);
        options.inputEvents = solution.events;
    }
    Engine engine;
    if (!InstallRuntime(engine, options).empty()) _exit(5);
    Content::Get().RegisterScenes(engine);
    if (!engine.LoadSceneNow(plan.first)) _exit(6);
    // The rows once started, then after every frame.
    for (int frame = 0; frame <= plan.frames; ++frame) {
        if (frame > 0) {
            char go = 0;
            if (read(goFd, &go, 1) != 1) _exit(0);
            if (frame == plan.switchFrame) engine.LoadScene(plan.next);
            engine.Frame(options.headlessFrameTime);
        }
        const std::string rows = Encode(ReadRows(reader));
        const uint32_t size = static_cast<uint32_t>(rows.size());
        if (write(reportFd, &size, sizeof size) != sizeof size) _exit(7);
        if (write(reportFd, rows.data(), rows.size()) != static_cast<ssize_t>(rows.size())) _exit(7);
    }
    _exit(0);
}

struct Child {
    pid_t pid = -1;
    int go = -1;
    int report = -1;
};

Child StartGame(const Plan& plan, const fs::path& dataDir) {
    int goPipe[2], reportPipe[2];
    if (pipe(goPipe) != 0 || pipe(reportPipe) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(goPipe[1]);
        close(reportPipe[0]);
        RunGame(plan, dataDir, goPipe[0], reportPipe[1]);
    }
    close(goPipe[0]);
    close(reportPipe[1]);
    return {pid, goPipe[1], reportPipe[0]};
}

/// The child's next report of its rows, or nothing when it has gone.
std::optional<Snapshot> NextRows(const Child& child) {
    const std::string size = ReadAll(child.report, sizeof(uint32_t));
    if (size.empty()) return std::nullopt;
    uint32_t length = 0;
    std::copy(size.begin(), size.end(), reinterpret_cast<char*>(&length));
    return Decode(length ? ReadAll(child.report, length) : std::string());
}

/// Runs one frame of the child; its rows afterwards, or nothing when it has gone.
std::optional<Snapshot> Step(const Child& child) {
    const char go = 1;
    if (write(child.go, &go, 1) != 1) return std::nullopt;
    return NextRows(child);
}

void Close(Child& child, int& status) {
    close(child.go);
    close(child.report);
    waitpid(child.pid, &status, 0);
}

/// A whole run without a kill: the rows once started (index 0) and after every frame, and each frame's
/// length.
struct Reference {
    std::vector<Snapshot> rows;
    std::vector<double> frameSeconds;
};

Reference PlayWithoutKill(const Plan& plan) {
    testing::TempDir dir;
    Child child = StartGame(plan, dir.Path());
    Reference ref;
    ref.rows.push_back(NextRows(child).value_or(Snapshot{}));
    ref.frameSeconds.push_back(0);
    for (int frame = 1; frame <= plan.frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        std::optional<Snapshot> rows = Step(child);
        if (!rows) break;
        ref.frameSeconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ref.rows.push_back(std::move(*rows));
    }
    int status = 0;
    Close(child, status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game ended with status " << status;
    return ref;
}

// The children run the shipped content as loaded here, whatever the tests before left behind.
void LoadGame() {
    Log::SetQuiet(true);
    RegisterAllTypes();
    if (!marbo::test::ShippedContentLoaded()) LoadContent(MARBO_CONTENT_DIR);
}

const Reference& SharedReference(const Plan& plan) {
    static std::map<const Plan*, Reference> refs;
    if (!refs.count(&plan)) {
        LoadGame();
        refs[&plan] = PlayWithoutKill(plan);
    }
    return refs[&plan];
}

/// The frames whose rows differ from the frame before's, within [first, last].
std::vector<int> SavingFrames(const Reference& ref, int first, int last) {
    std::vector<int> frames;
    for (int f = std::max(first, 1); f <= last && f < static_cast<int>(ref.rows.size()); ++f)
        if (ref.rows[f] != ref.rows[f - 1]) frames.push_back(f);
    return frames;
}

unsigned Seed() {
    if (const char* given = std::getenv("MARBO_KILL_SEED"))
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device()();
}

int Kills(int usual) {
    const char* given = std::getenv("MARBO_KILLS");
    return given ? std::max(1, std::atoi(given)) : usual;
}

/// Kills the game `kills` times, each in one of `frames` (turn about) at a random instant of it, and checks
/// the store after each kill.
void KillAndCheck(const Plan& plan, const std::vector<int>& frames, int kills) {
    const Reference& ref = SharedReference(plan);
    LoadGame();
    ASSERT_EQ(static_cast<int>(ref.rows.size()), plan.frames + 1) << "the run without a kill ended early";
    ASSERT_FALSE(frames.empty());
    const unsigned seed = Seed();
    std::mt19937 random(seed);
    for (int trial = 0; trial < kills; ++trial) {
        const int killFrame = frames[trial % frames.size()];
        const double length = ref.frameSeconds[killFrame];
        const auto delay =
            std::chrono::duration<double>(std::uniform_real_distribution<double>(0, 1.2 * length)(random));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(trial) + " in frame " +
                     std::to_string(killFrame) + " after " + std::to_string(delay.count() * 1e6) + " us");
        testing::TempDir dir;
        Child child = StartGame(plan, dir.Path());
        std::optional<Snapshot> started = NextRows(child);
        ASSERT_TRUE(started) << "the game did not start";
        Snapshot before = *started;
        for (int frame = 1; frame < killFrame; ++frame) {
            std::optional<Snapshot> rows = Step(child);
            ASSERT_TRUE(rows) << "the game ended at frame " << frame;
            before = std::move(*rows);
        }
        const char go = 1;
        ASSERT_EQ(write(child.go, &go, 1), 1);
        const auto until = std::chrono::steady_clock::now() + delay;
        while (std::chrono::steady_clock::now() < until) {
        }
        kill(child.pid, SIGKILL);
        int status = 0;
        Close(child, status);

        Log::BeginCapture();
        KeyValueStore::OpenResult opened = KeyValueStore::Open(dir.Path());
        Log::EndCapture();
        ASSERT_TRUE(opened) << opened.error;
        EXPECT_TRUE(opened.movedAside.empty()) << "the store must read back as sound after the kill";
        EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front().text;
        opened.store.reset();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((dir.Path() / KeyValueStore::kFileName).c_str(), &db, SQLITE_OPEN_READONLY,
                                  nullptr),
                  SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        sqlite3_finalize(check);
        const Snapshot after = ReadRows(db);
        sqlite3_close(db);

        // What was committed before the killed frame is there, unless that frame itself changes it.
        const Snapshot& next = ref.rows[killFrame];
        const Snapshot& prior = ref.rows[killFrame - 1];
        auto changedInKilledFrame = [&](const std::string& key) {
            auto a = prior.find(key), b = next.find(key);
            return (a == prior.end()) != (b == next.end()) || (a != prior.end() && a->second != b->second);
        };
        for (const auto& [key, value] : before) {
            auto found = after.find(key);
            if (found != after.end() && found->second == value) continue;
            if (changedInKilledFrame(key)) continue;
            ADD_FAILURE() << "lost " << key << " = " << value
                          << " (after the kill: " << (found == after.end() ? "absent" : found->second) << ")";
        }
        for (const auto& [key, value] : after)
            if (!before.count(key) && !changedInKilledFrame(key))
                ADD_FAILURE() << key << " = " << value << " appeared from nowhere";
    }
}

TEST(KillDuringSaves, FirstRunGrants) {
    const std::vector<int> frames =
        SavingFrames(SharedReference(kFirstStart), 1, kFirstStart.switchFrame - 1);
    ASSERT_FALSE(frames.empty()) << "the first start saved nothing";
    KillAndCheck(kFirstStart, frames, Kills(10));
}

TEST(KillDuringSaves, SceneSwitchFromMenuToLevel) {
    const int s = kFirstStart.switchFrame;
    std::vector<int> frames{s, s + 1, s + 2};
    for (int f : SavingFrames(SharedReference(kFirstStart), s, kFirstStart.frames))
        if (std::find(frames.begin(), frames.end(), f) == frames.end()) frames.push_back(f);
    KillAndCheck(kFirstStart, frames, Kills(8));
}

}  // namespace
}  // namespace marbo::game::test

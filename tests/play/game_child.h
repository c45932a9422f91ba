// The whole game in a child process, for the kill tests: it runs one frame per order byte its parent sends
// and answers each frame with what the database file holds, read through a connection of its own, and how
// many commits the game's store made in that frame. The parent kills it with SIGKILL where it likes, or an
// order tells the child to kill itself right after one of the frame's commits.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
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
#include "tests/support/process_state.h"
#include "tests/unit/store/temp_dir.h"

namespace marbo::game::test {

/// Every row of the key table as committed in the file: key, then the value as SQL text.
using StoreRows = std::map<std::string, std::string>;

/// What the game plays in a child: a first scene and, from the end of `switchFrame` (when not 0), another;
/// with `solution`, the recorded solution of the level it plays (the second scene when it switches), timed
/// from that level's first frame.
struct ChildPlan {
    const char* first;
    int switchFrame;
    const char* next;
    bool solution;
    int frames;
};

/// What the child reported after a frame.
struct ChildFrame {
    StoreRows rows;
    /// Commits the game's store made in the frame.
    int commits = 0;
};

namespace child {

inline std::string ReadAll(int fd, size_t count) {
    std::string bytes(count, '\0');
    size_t got = 0;
    while (got < count) {
        const ssize_t n = read(fd, bytes.data() + got, count - got);
        if (n <= 0) return {};
        got += static_cast<size_t>(n);
    }
    return bytes;
}

inline bool WriteAll(int fd, const void* data, size_t count) {
    return write(fd, data, count) == static_cast<ssize_t>(count);
}

inline std::string Encode(const StoreRows& rows) {
    std::string text;
    for (const auto& [key, value] : rows) text += key + '\t' + value + '\n';
    return text;
}

inline StoreRows Decode(const std::string& text) {
    StoreRows rows;
    size_t at = 0;
    while (at < text.size()) {
        const size_t tab = text.find('\t', at), end = text.find('\n', tab);
        rows[text.substr(at, tab - at)] = text.substr(tab + 1, end - tab - 1);
        at = end + 1;
    }
    return rows;
}

/// The commits of the current frame, and after which of them the child kills itself (0: none).
struct CommitWatch {
    int commits = 0;
    int killAfter = 0;
};
inline CommitWatch& Watch() {
    static CommitWatch watch;
    return watch;
}

// Called by SQLite once a commit is in the write-ahead log, where a killed process leaves it.
inline int OnCommit(void*, sqlite3* db, const char* name, int pages) {
    CommitWatch& watch = Watch();
    if (++watch.commits == watch.killAfter) kill(getpid(), SIGKILL);
    // Taking the hook turns SQLite's own checkpoints off; these keep the log as short as they would.
    if (pages >= 1000) sqlite3_wal_checkpoint(db, name);
    return SQLITE_OK;
}

// Called by SQLite as a commit begins. Opening a connection sets its own log hook after the extensions ran,
// so the commit watch takes its place here, before the commit reaches the log.
inline int OnCommitBegins(void* db) {
    sqlite3_wal_hook(static_cast<sqlite3*>(db), &OnCommit, nullptr);
    return 0;
}

inline int WatchCommits(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, &OnCommitBegins, db);
    return SQLITE_OK;
}

}  // namespace child

inline StoreRows ReadStoreRows(sqlite3* db) {
    StoreRows rows;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM kv", -1, &select, nullptr) != SQLITE_OK)
        return rows;
    while (sqlite3_step(select) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    sqlite3_finalize(select);
    return rows;
}

/// Child side: the game on a store in `dataDir`, a frame for every order byte read from `orderFd` (a byte
/// k > 0: the child kills itself right after the frame's k-th commit), and after each frame its commits
/// and the committed rows on `reportFd`. Never returns.
[[noreturn]] inline void RunChildGame(const ChildPlan& plan, const std::filesystem::path& dataDir,
                                      int orderFd, int reportFd) {
    // Every connection opened from here on reports its commits.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&child::WatchCommits));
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
        const char* level = plan.switchFrame > 0 ? plan.next : plan.first;
        InputScript solution = LoadInputScript(SolutionFile(MARBO_CONTENT_DIR, level));
        if (!solution.ok()) _exit(4);
        // The level's first frame is the one after the switch.
        for (ScriptedEvent& e : solution.events) e.frame += plan.switchFrame;
        options.inputEvents = solution.events;
    }
    Engine engine;
    if (!InstallRuntime(engine, options).empty()) _exit(5);
    Content::Get().RegisterScenes(engine);
    if (!engine.LoadSceneNow(plan.first)) _exit(6);
    child::CommitWatch& watch = child::Watch();
    // The rows once started, then after every frame.
    for (int frame = 0; frame <= plan.frames; ++frame) {
        watch.commits = 0;
        if (frame > 0) {
            unsigned char order = 0;
            if (read(orderFd, &order, 1) != 1) _exit(0);
            watch.killAfter = order;
            if (frame == plan.switchFrame) engine.LoadScene(plan.next);
            engine.Frame(options.headlessFrameTime);
        }
        const std::string rows = child::Encode(ReadStoreRows(reader));
        const uint32_t head[2] = {static_cast<uint32_t>(watch.commits), static_cast<uint32_t>(rows.size())};
        if (!child::WriteAll(reportFd, head, sizeof head) ||
            !child::WriteAll(reportFd, rows.data(), rows.size()))
            _exit(7);
    }
    _exit(0);
}

struct Child {
    pid_t pid = -1;
    int order = -1;
    int report = -1;
};

inline Child StartChild(const ChildPlan& plan, const std::filesystem::path& dataDir) {
    int orderPipe[2], reportPipe[2];
    if (pipe(orderPipe) != 0 || pipe(reportPipe) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(orderPipe[1]);
        close(reportPipe[0]);
        RunChildGame(plan, dataDir, orderPipe[0], reportPipe[1]);
    }
    close(orderPipe[0]);
    close(reportPipe[1]);
    return {pid, orderPipe[1], reportPipe[0]};
}

/// The child's next report, or nothing when it has gone.
inline std::optional<ChildFrame> NextReport(const Child& c) {
    const std::string head = child::ReadAll(c.report, 2 * sizeof(uint32_t));
    if (head.empty()) return std::nullopt;
    uint32_t fields[2] = {0, 0};
    std::copy(head.begin(), head.end(), reinterpret_cast<char*>(fields));
    ChildFrame frame;
    frame.commits = static_cast<int>(fields[0]);
    if (fields[1] > 0) {
        const std::string rows = child::ReadAll(c.report, fields[1]);
        if (rows.empty()) return std::nullopt;
        frame.rows = child::Decode(rows);
    }
    return frame;
}

/// Sends the order of one frame (see RunChildGame) without waiting for its report.
inline bool Order(const Child& c, unsigned char order = 0) {
    return write(c.order, &order, 1) == 1;
}

/// Runs one frame of the child; its report, or nothing when it has gone.
inline std::optional<ChildFrame> Step(const Child& c) {
    if (!Order(c)) return std::nullopt;
    return NextReport(c);
}

/// Closes the pipes and waits for the child; its wait status.
inline int Close(Child& c) {
    close(c.order);
    close(c.report);
    int status = 0;
    waitpid(c.pid, &status, 0);
    return status;
}

/// A whole run without a kill: the reports once started (index 0) and after every frame, and each frame's
/// length.
struct Reference {
    std::vector<ChildFrame> frames;
    std::vector<double> frameSeconds;
};

/// Plays `plan` to its end on the store in `dataDir`.
inline Reference PlayToEnd(const ChildPlan& plan, const std::filesystem::path& dataDir) {
    Child c = StartChild(plan, dataDir);
    Reference ref;
    ref.frames.push_back(NextReport(c).value_or(ChildFrame{}));
    ref.frameSeconds.push_back(0);
    for (int frame = 1; frame <= plan.frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        std::optional<ChildFrame> report = Step(c);
        if (!report) break;
        ref.frameSeconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ref.frames.push_back(std::move(*report));
    }
    const int status = Close(c);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game ended with status " << status;
    return ref;
}

/// The children run the shipped content as loaded here, whatever the tests before left behind.
inline void LoadGameForChildren() {
    Log::SetQuiet(true);
    RegisterAllTypes();
    if (!marbo::test::ShippedContentLoaded()) LoadContent(MARBO_CONTENT_DIR);
}

/// The run of `plan` without a kill, played once per test process.
inline const Reference& SharedReference(const ChildPlan& plan) {
    static std::map<const ChildPlan*, Reference> refs;
    if (!refs.count(&plan)) {
        LoadGameForChildren();
        testing::TempDir dir;
        refs[&plan] = PlayToEnd(plan, dir.Path());
    }
    return refs[&plan];
}

/// MARBO_KILL_SEED replays a run's random kill instants; otherwise they are new each run.
inline unsigned KillSeed() {
    if (const char* given = std::getenv("MARBO_KILL_SEED"))
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device()();
}

/// MARBO_KILLS=N sets the random kills per test (hundreds for a long run); `usual` otherwise.
inline int KillCount(int usual) {
    const char* given = std::getenv("MARBO_KILLS");
    return given ? std::max(1, std::atoi(given)) : usual;
}

/// When a child is killed: in `frame`, by the parent `delaySeconds` after it sent the frame's order, or (with
/// `afterCommit` k > 0) by the child itself right after the frame's k-th commit.
struct KillMoment {
    int frame = 1;
    double delaySeconds = 0;
    int afterCommit = 0;
};

/// A kill at a random instant of `frame`: up to a fifth past the time the frame took in the run without a
/// kill, so some kills land after the frame's work is done.
inline KillMoment RandomKillMoment(const Reference& ref, int frame, std::mt19937& random) {
    KillMoment moment;
    moment.frame = frame;
    moment.delaySeconds = std::uniform_real_distribution<double>(0, 1.2 * ref.frameSeconds[frame])(random);
    return moment;
}

/// Plays `plan` on the store in `dataDir` and kills it at `moment`. The rows committed after the frame
/// before the killed one; nothing (with a failure) when the game ended before it was killed.
inline std::optional<StoreRows> KillChild(const ChildPlan& plan, const std::filesystem::path& dataDir,
                                          const KillMoment& moment) {
    Child c = StartChild(plan, dataDir);
    std::optional<ChildFrame> report = NextReport(c);
    StoreRows before = report ? report->rows : StoreRows{};
    for (int frame = 1; report && frame < moment.frame; ++frame)
        if ((report = Step(c))) before = std::move(report->rows);
    if (!report || !Order(c, static_cast<unsigned char>(moment.afterCommit))) {
        ADD_FAILURE() << "the game ended before frame " << moment.frame;
        Close(c);
        return std::nullopt;
    }
    if (moment.afterCommit > 0) {
        // The child dies in the frame; a report means the commit never came.
        if (NextReport(c))
            ADD_FAILURE() << "frame " << moment.frame << " made fewer than " << moment.afterCommit
                          << " commits";
    } else {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(moment.delaySeconds);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
    kill(c.pid, SIGKILL);
    Close(c);
    return before;
}

/// After a kill in `killFrame`: every row committed before that frame (`before`) is still there and nothing
/// else appeared, except for the keys the frame itself changes in the run without a kill (`ref`).
inline void ExpectNothingLost(const Reference& ref, int killFrame, const StoreRows& before,
                              const StoreRows& after) {
    const StoreRows& next = ref.frames[killFrame].rows;
    const StoreRows& prior = ref.frames[killFrame - 1].rows;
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

/// Opens the store a killed game left in `dataDir` as the game would and checks it reads back as sound:
/// nothing moved aside, nothing logged, the database's integrity check passes. Its rows, or nothing (with a
/// failure) when it does not open.
inline std::optional<StoreRows> ReopenAfterKill(const std::filesystem::path& dataDir) {
    Log::BeginCapture();
    KeyValueStore::OpenResult opened = KeyValueStore::Open(dataDir);
    Log::EndCapture();
    if (!opened) {
        ADD_FAILURE() << opened.error;
        return std::nullopt;
    }
    EXPECT_TRUE(opened.movedAside.empty()) << "the store must read back as sound after the kill";
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front().text;
    opened.store.reset();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir / KeyValueStore::kFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << "cannot open the store file again: " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    EXPECT_EQ(sqlite3_step(check), SQLITE_ROW);
    const unsigned char* verdict = sqlite3_column_text(check, 0);
    EXPECT_STREQ(verdict ? reinterpret_cast<const char*>(verdict) : "(none)", "ok");
    sqlite3_finalize(check);
    StoreRows rows = ReadStoreRows(db);
    sqlite3_close(db);
    return rows;
}

}  // namespace marbo::game::test

// Every way a save can be bad when the game starts, in one table: what the game is told or logs, where the
// file ends up, and whether what was saved before is still there once the fault is gone. The game's side
// runs in a child process, so a case can limit it as the system would (no write access, a file-size limit).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "tests/unit/store/temp_dir.h"

namespace marbo {
namespace {

namespace fs = std::filesystem;

/// Where the file the game found ends up.
enum class Fate {
    KeptAsItWas,  ///< untouched, byte for byte
    MovedAside,   ///< renamed beside itself with every byte, a fresh store in its place
    Reused,       ///< opened as the (fresh) store
};

/// What the game's side of a case saw: the open's answer, the lines it logged and how its writes went.
struct GameSide {
    bool opened = false;
    std::string error;
    std::string movedAside;
    std::vector<std::string> log;  // "E text" / "W text" / "I text"
    bool smallWrite = false;
    bool bigWrite = false;
};

/// A sound store in `dir` holding what the player had saved.
void WriteSavedStore(const fs::path& dir) {
    KeyValueStore::OpenResult opened = KeyValueStore::Open(dir);
    ASSERT_TRUE(opened) << opened.error;
    for (int i = 0; i < 200; ++i) opened.store->SetString("level" + std::to_string(i), std::string(200, 'w'));
    opened.store->SetInt("Diamond", 125);
}

/// The game's side: opens the store the way the app does and writes a small and a big value.
[[noreturn]] void OpenAsTheGame(const fs::path& dir, void (*limit)(), int reportFd) {
    if (limit) limit();
    Log::SetQuiet(true);
    Log::BeginCapture();
    KeyValueStore::OpenResult opened = KeyValueStore::Open(dir, std::chrono::milliseconds(50));
    GameSide side;
    side.opened = bool(opened);
    if (opened) {
        side.smallWrite = opened.store->SetInt("Energy", 9);
        side.bigWrite = opened.store->SetString("Replay", std::string(1 << 20, 'r'));
    }
    std::ostringstream out;
    out << side.opened << ' ' << side.smallWrite << ' ' << side.bigWrite << '\n'
        << opened.error << '\n'
        << opened.movedAside.string() << '\n';
    for (const LogLine& line : Log::Captured())
        out << "IWE"[static_cast<int>(line.level)] << ' ' << line.text << '\n';
    const std::string text = out.str();
    if (write(reportFd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
    // No destructors: a write kept for a locked file must not wait for the lock at exit.
    _exit(0);
}

GameSide RunGameSide(const fs::path& dir, void (*limit)()) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        OpenAsTheGame(dir, limit, fds[1]);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    waitpid(child, nullptr, 0);
    std::istringstream in(text);
    GameSide side;
    in >> side.opened >> side.smallWrite >> side.bigWrite;
    in.ignore();
    std::getline(in, side.error);
    std::getline(in, side.movedAside);
    for (std::string line; std::getline(in, line);) side.log.push_back(line);
    return side;
}

std::string NoiseBytes(size_t count) {
    std::mt19937 random(99);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

/// Another process that holds the write lock until it is told to let go.
struct LockHolder {
    pid_t pid = -1;
    int release = -1;

    static LockHolder Take(const fs::path& file) {
        int toHolder[2], ready[2];
        if (pipe(toHolder) != 0 || pipe(ready) != 0) return {};
        const pid_t pid = fork();
        if (pid == 0) {
            close(toHolder[1]);
            close(ready[0]);
            sqlite3* db = nullptr;
            char ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (write(ready[1], &ok, 1) != 1) _exit(2);
            char byte;
            if (read(toHolder[0], &byte, 1) < 0) _exit(2);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        close(toHolder[0]);
        close(ready[1]);
        char ok = 0;
        if (read(ready[0], &ok, 1) != 1 || !ok) ADD_FAILURE() << "the other process could not take the lock";
        close(ready[0]);
        return {pid, toHolder[1]};
    }
    void Release() {
        if (pid < 0) return;
        close(release);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

// The limits a case puts on the game's process.
void NoWriteAccess() {
    // Root may write anywhere: the game runs as an ordinary user for this case.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(4);
}
void SmallDisk() {
    // A file may not grow past 256 KiB, as on a nearly full disk; the write fails instead of killing us.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{256 << 10, 256 << 10};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
}

struct BadSave {
    const char* name;
    /// Turns the saved store in the test's folder into the bad save; may start a lock holder.
    void (*make)(const fs::path& dir, LockHolder& holder);
    /// Limits the game's process.
    void (*limit)();
    /// Removes the fault once the game's side has run.
    void (*lift)(const fs::path& dir, LockHolder& holder);
    bool opens;
    /// A part of the line the game logs (when it opens) or of the error the app logs (when it cannot).
    const char* said;
    Fate fate;
    /// The values saved before are there once the fault is gone (else their bytes are kept by `fate`).
    bool savedSurvives;
};

fs::path File(const fs::path& dir) {
    return dir / KeyValueStore::kFileName;
}
void Nothing(const fs::path&, LockHolder&) {}
std::string Bytes(const fs::path& dir) {
    return testing::ReadBytes(File(dir));
}

const BadSave kBadSaves[] = {
    {"Truncated",
     [](const fs::path& d, LockHolder&) { fs::resize_file(File(d), fs::file_size(File(d)) / 2); }, nullptr,
     Nothing, true, "E KeyValueStore: '", Fate::MovedAside, false},
    {"NoiseBytes", [](const fs::path& d, LockHolder&) { testing::WriteBytes(File(d), NoiseBytes(30000)); },
     nullptr, Nothing, true, "file is not a database); moved it to '", Fate::MovedAside, false},
    {"ZeroBytes", [](const fs::path& d, LockHolder&) { fs::resize_file(File(d), 0); }, nullptr, Nothing, true,
     "is empty (0 bytes); starting a fresh store", Fate::Reused, false},
    {"DirectoryInItsPlace",
     [](const fs::path& d, LockHolder&) {
         fs::rename(File(d), d / "saved.db");
         fs::create_directory(File(d));
     },
     nullptr,
     [](const fs::path& d, LockHolder&) {
         fs::remove(File(d));
         fs::rename(d / "saved.db", File(d));
     },
     false, "cannot open: unable to open database file", Fate::KeptAsItWas, true},
    {"ReadOnlyFolder",
     [](const fs::path& d, LockHolder&) {
         // The file itself may be written; nothing may be made beside it.
         fs::permissions(File(d), fs::perms(0666));
         fs::permissions(d, fs::perms(0555));
     },
     NoWriteAccess, [](const fs::path& d, LockHolder&) { fs::permissions(d, fs::perms(0700)); }, false,
     "cannot open", Fate::KeptAsItWas, true},
    {"LockedByAnotherProcess", [](const fs::path& d, LockHolder& h) { h = LockHolder::Take(File(d)); },
     nullptr, [](const fs::path&, LockHolder& h) { h.Release(); }, true, "W KeyValueStore: '",
     Fate::KeptAsItWas, true},
    {"DiskFull", Nothing, SmallDisk, Nothing, true,
     "E KeyValueStore: cannot write key 'Replay': ", Fate::Reused, true},
};

TEST(BadSaveTable, EveryBadSaveIsSaidKeptAndLosesNothingSaved) {
    Log::SetQuiet(true);
    for (const BadSave& c : kBadSaves) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        WriteSavedStore(dir.Path());
        LockHolder holder;
        c.make(dir.Path(), holder);
        const bool wasFile = fs::is_regular_file(File(dir.Path()));
        const std::string before = wasFile ? Bytes(dir.Path()) : "";

        const GameSide side = RunGameSide(dir.Path(), c.limit);
        const std::string after = fs::is_regular_file(File(dir.Path())) ? Bytes(dir.Path()) : "";
        c.lift(dir.Path(), holder);

        std::string said = side.error;
        for (const std::string& line : side.log) said += "\n" + line;
        EXPECT_EQ(side.opened, c.opens) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        if (c.opens) {
            EXPECT_TRUE(side.smallWrite) << "a store that opened takes the game's small writes";
            EXPECT_EQ(side.bigWrite, c.limit != SmallDisk) << "only a full disk refuses a write";
        }
        switch (c.fate) {
            case Fate::KeptAsItWas:
                EXPECT_TRUE(side.movedAside.empty());
                if (wasFile) {
                    EXPECT_TRUE(after == before) << "the file was changed";
                }
                break;
            case Fate::MovedAside:
                ASSERT_FALSE(side.movedAside.empty());
                EXPECT_TRUE(testing::ReadBytes(side.movedAside) == before)
                    << "the moved file keeps every byte";
                EXPECT_NE(said.find("moved it to '" + side.movedAside + "'"), std::string::npos) << said;
                break;
            case Fate::Reused:
                EXPECT_TRUE(side.movedAside.empty());
                break;
        }

        // Once the fault is gone the game opens a sound store, with what it had saved.
        Log::BeginCapture();
        KeyValueStore::OpenResult later = KeyValueStore::Open(dir.Path());
        Log::EndCapture();
        ASSERT_TRUE(later) << later.error;
        EXPECT_TRUE(later.movedAside.empty());
        for (const LogLine& line : Log::Captured()) ADD_FAILURE() << line.text;
        if (c.savedSurvives) {
            EXPECT_EQ(later.store->GetInt("Diamond"), 125);
            EXPECT_EQ(later.store->GetString("level199"), std::string(200, 'w'));
        } else {
            EXPECT_FALSE(later.store->HasKey("Diamond"));
        }
        if (c.opens && c.fate != Fate::KeptAsItWas) {
            EXPECT_EQ(later.store->GetInt("Energy"), 9);
        }
        if (c.limit == SmallDisk) {
            EXPECT_FALSE(later.store->HasKey("Replay")) << "the write that did not fit";
        }
    }
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace marbo

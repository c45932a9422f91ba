/*
 * Checks what opening and writing do when the database file is damaged, foreign, locked, empty or
 * cannot be opened. Damage means that the file is moved aside under a ".corrupt-" name and a fresh
 * store takes its place; a foreign or locked database is left where it is and the open fails with
 * a reason. Writes blocked by another process are kept in the store and saved later. The tests
 * play the other process through a raw SQLite connection and tell the outcomes apart by the result
 * fields, the files in the directory and the captured log.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "tests/unit/store/temp_dir.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

/// Cases that expect error lines (the base captures the log quietly).
class StoreRecovery : public marbo::test::FreshStateTest {
  protected:
    fs::path DbFile() const { return m_dir.Path() / KeyValueStore::kFileName; }

    /// A real store with enough rows to span many pages; returns the closed file's bytes.
    std::string WriteRealStore(int keys) {
        // The store is closed before its file is read, so the bytes are those of a database at
        // rest and not of one that an open connection may still be changing.
        KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path());
        EXPECT_TRUE(opened) << opened.error;
        for (int i = 0; i < keys; ++i)
            opened.store->SetString("key" + std::to_string(i), std::string(300, 'a'));
        opened.store.reset();
        return testing::ReadBytes(DbFile());
    }

    // Matches ".corrupt-" anywhere in the name, so a side file moved along with its database
    // counts as well. Directory order is unspecified, so callers must not rely on the order of the
    // result.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir.Path()))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                found.push_back(entry.path());
        return found;
    }

    /// Opens raw SQLite on the file, the way another program would.
    sqlite3* OpenRaw() const {
        // The caller has to close the handle. If the file does not exist, SQLite creates it, which
        // the tests use to build databases of their own.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(DbFile().c_str(), &db), SQLITE_OK);
        return db;
    }

    // Uses up the caller's store: it is closed here so that the second open has to read from disk.
    // HasKey("key0") must be false because WriteRealStore wrote that key, and finding it would
    // mean that old data had leaked into the fresh store.
    void ExpectFreshUsableStore(KeyValueStore::OpenResult& opened) {
        ASSERT_TRUE(opened) << opened.error;
        EXPECT_FALSE(opened.store->HasKey("key0"));
        ASSERT_TRUE(opened.store->SetInt("Diamond", 7));
        opened.store.reset();
        KeyValueStore::OpenResult again = KeyValueStore::Open(m_dir.Path());
        ASSERT_TRUE(again) << again.error;
        EXPECT_TRUE(again.movedAside.empty()) << "the fresh store must read back as sound";
        EXPECT_EQ(again.store->GetInt("Diamond"), 7);
    }

    testing::TempDir m_dir;
};

// One way to spoil a file. A plain function pointer is enough because the lambdas in the table
// capture nothing; each gets the bytes of the same sound store and returns a new string, so the
// cases do not affect each other.
struct DamageCase {
    const char* name;
    /// Turns the bytes of a sound store into the bytes to put on disk.
    std::string (*damage)(const std::string& sound);
};

// The fixed seed makes a failure repeatable. Two calls with the same count return the same bytes,
// so callers that need distinct contents must add something of their own.
std::string RandomBytes(size_t count) {
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// SQLite keeps the page size in bytes 16 and 17 of its header, high byte first: 0x10 0x00 gives
// 4096. The value 1 stands for 65536, which does not fit in two bytes. The casts keep a byte above
// 0x7f from turning negative, and the string must be at least 18 bytes long.
size_t PageSize(const std::string& db) {
    const size_t size = (static_cast<unsigned char>(db[16]) << 8) | static_cast<unsigned char>(db[17]);
    return size == 1 ? 65536 : size;
}

// Ordered from files that were never databases to ones with a sound header and damage further in.
// TruncatedToHalf divides before it multiplies, to cut on a page boundary: 31 pages of 4096 bytes
// are 126976, half is 63488, and that rounds down to 15 pages or 61440. LastPageCut instead ends
// in the middle of a page.
const DamageCase kDamageCases[] = {
    {"Garbage", [](const std::string&) { return RandomBytes(20000); }},
    {"PlainText", [](const std::string&) { return std::string("Diamond=25\nEnergy=3\n"); }},
    {"HeaderOnly", [](const std::string& db) { return db.substr(0, 100); }},
    {"TruncatedInsideFirstPage", [](const std::string& db) { return db.substr(0, PageSize(db) / 2); }},
    {"TruncatedToHalf",
     [](const std::string& db) { return db.substr(0, db.size() / 2 / PageSize(db) * PageSize(db)); }},
    {"LastPageCut", [](const std::string& db) { return db.substr(0, db.size() - PageSize(db) / 2); }},
    {"PageOverwritten",
     [](const std::string& db) {
         std::string bytes = db;
         const size_t page = PageSize(db);
         // Fills the second page and leaves the first alone, so the header still looks right and
         // the damage shows only when the content is checked. The file needs at least two pages.
         for (size_t i = page; i < 2 * page; ++i) bytes[i] = static_cast<char>(0xff);
         return bytes;
     }},
};

TEST_F(StoreRecovery, DamagedFileIsMovedAsideLoggedAndReplacedByAFreshStore) {
    // 400 values of 300 bytes are 120000 bytes, more than 29 pages of 4096. The assertion below
    // guards the cuts and the overwritten page, which need a file of many pages to hit real data.
    const std::string sound = WriteRealStore(400);
    ASSERT_GT(sound.size(), 20 * PageSize(sound));
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        // Clearing the earlier case's files lets the count of two below hold for each case alone.
        for (const fs::path& old : AsideFiles()) fs::remove(old);
        fs::remove(DbFile());
        const std::string damaged = c.damage(sound);
        testing::WriteBytes(DbFile(), damaged);
        // A stale log next to the damaged file must travel with it, not be replayed into the fresh one.
        testing::WriteBytes(fs::path(DbFile()) += "-wal", "stale log");
        // Capture starts anew for each case, so the single line expected below belongs to this
        // one.
        Log::BeginCapture();

        KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path());

        ASSERT_TRUE(opened) << opened.error;
        // Two files: the database and its "-wal" companion, whose name also contains ".corrupt-".
        ASSERT_EQ(AsideFiles().size(), 2u);
        EXPECT_EQ(opened.movedAside.parent_path(), m_dir.Path());
        EXPECT_TRUE(testing::ReadBytes(opened.movedAside) == damaged) << "the moved file keeps every byte";
        // The suffix follows the new name, so the log still sits where SQLite would look for it
        // beside the moved database.
        EXPECT_EQ(testing::ReadBytes(fs::path(opened.movedAside) += "-wal"), "stale log");
        ASSERT_EQ(Log::Captured().size(), 1u);
        const LogLine& line = Log::Captured().front();
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find("'" + DbFile().string() + "'"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("'" + opened.movedAside.string() + "'"), std::string::npos) << line.text;
        ExpectFreshUsableStore(opened);
    }
}

TEST_F(StoreRecovery, RepeatedDamageNeverOverwritesAnEarlierAsideFile) {
    std::vector<std::string> contents;
    for (int i = 0; i < 3; ++i) {
        // RandomBytes(600) is the same each time, so the number in front is what makes the three
        // files differ.
        contents.push_back("broken #" + std::to_string(i) + RandomBytes(600));
        // Overwrites the fresh store that the previous round left, which was closed when that
        // round's result went out of scope.
        testing::WriteBytes(DbFile(), contents.back());
        KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path());
        ASSERT_TRUE(opened) << opened.error;
    }
    std::vector<std::string> kept;
    for (const fs::path& aside : AsideFiles()) kept.push_back(testing::ReadBytes(aside));
    std::sort(kept.begin(), kept.end());
    // The contents begin with "broken #0", "#1" and "#2" and so are already in sorted order.
    // Equality also shows that there is no fourth file and that no byte was changed.
    EXPECT_EQ(kept, contents);
}

TEST_F(StoreRecovery, EmptyFileIsAnEmptyStoreNotADamagedOne) {
    // A file of zero bytes is a valid empty database to SQLite, so there is nothing to move aside.
    testing::WriteBytes(DbFile(), "");
    KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_TRUE(opened.movedAside.empty());
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(opened.store->SetInt("Diamond", 1));
}

/// Files that read as databases but that this build must not use; each is left exactly as it was.
struct ForeignCase {
    const char* name;
    const char* sql;
    const char* errorPart;
};

// The first has the expected columns but a user_version of 99; the second has a kv table with
// other columns. Both contain a Diamond row, so replacing either would lose real data.
const ForeignCase kForeignCases[] = {
    {"NewerLayout",
     "CREATE TABLE kv (key TEXT PRIMARY KEY, value); INSERT INTO kv VALUES ('Diamond', 5);"
     "PRAGMA user_version = 99;",
     "newer version"},
    {"OtherKeyTable", "CREATE TABLE kv (name TEXT, amount INTEGER); INSERT INTO kv VALUES ('Diamond', 5);",
     "no key table"},
};

TEST_F(StoreRecovery, ReadableButForeignDatabaseIsReportedAndLeftAlone) {
    for (const ForeignCase& c : kForeignCases) {
        SCOPED_TRACE(c.name);
        // The previous case's file has to go first, or CREATE TABLE would fail because kv already
        // exists.
        fs::remove(DbFile());
        sqlite3* db = OpenRaw();
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Read after the raw connection is closed, so that a later difference can come only from
        // the store.
        const std::string before = testing::ReadBytes(DbFile());

        KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path());

        EXPECT_FALSE(opened);
        EXPECT_NE(opened.error.find(c.errorPart), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(DbFile().string()), std::string::npos) << opened.error;
        EXPECT_TRUE(AsideFiles().empty());
        EXPECT_TRUE(testing::ReadBytes(DbFile()) == before) << "the file must be left as it was";
    }
}

TEST_F(StoreRecovery, LockedDatabaseIsBusyNotDamaged) {
    sqlite3* other = OpenRaw();
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                           "INSERT INTO kv VALUES ('Diamond', 25);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // A rollback-journal database under an exclusive transaction cannot even be read by others.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO kv VALUES ('Energy', 1);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);

    // The short timeout keeps the test quick, since the lock is held for as long as the open is
    // trying.
    KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path(), milliseconds(20));
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("locked"), std::string::npos) << opened.error;
    EXPECT_TRUE(opened.movedAside.empty());
    EXPECT_TRUE(AsideFiles().empty());
    // A lock is reported through the result alone; an error line here would suggest damage.
    EXPECT_TRUE(Log::Captured().empty());

    // The rollback drops the Energy row but not Diamond, which was committed before the
    // transaction began. That is why the later open finds one and not the other.
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    KeyValueStore::OpenResult later = KeyValueStore::Open(m_dir.Path());
    ASSERT_TRUE(later) << later.error;
    EXPECT_EQ(later.store->GetInt("Diamond"), 25);
    EXPECT_FALSE(later.store->HasKey("Energy"));
}

TEST_F(StoreRecovery, WritesBlockedByAnotherWriterDoNotWaitAndAreKeptUntilTheLockIsFree) {
    // A long busy timeout: a write that waited for it would show at once, far beyond what a busy machine
    // adds.
    KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path(), milliseconds(20000));
    ASSERT_TRUE(opened) << opened.error;
    KeyValueStore& store = *opened.store;
    ASSERT_TRUE(store.SetInt("Diamond", 3));
    ASSERT_TRUE(store.SetString("Gone", "x"));
    sqlite3* other = OpenRaw();
    // BEGIN IMMEDIATE takes the write lock but still lets others read, unlike the exclusive
    // transaction in the test above.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto start = std::chrono::steady_clock::now();
    // A blocked write still returns true, because the store has accepted it and will save it
    // later.
    EXPECT_TRUE(store.SetInt("Diamond", 4));
    EXPECT_TRUE(store.SetString("lvl1", "won"));
    EXPECT_TRUE(store.DeleteKey("Gone"));
    EXPECT_TRUE(store.SetInt("Diamond", 5));
    EXPECT_FALSE(store.RetryPending());
    // The limit of 5 seconds lies well below the 20 second timeout, so a single write that waited
    // for the lock would exceed it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(5000)) << "a write waited for the lock";
    // The game reads back what it wrote.
    EXPECT_EQ(store.GetInt("Diamond"), 5);
    EXPECT_EQ(store.GetString("lvl1"), "won");
    EXPECT_FALSE(store.HasKey("Gone"));
    // Four calls leave three entries, because pending writes are kept per key: the second Diamond
    // value replaces the first. The deletion of Gone counts as one and hides the row that is still
    // in the file.
    EXPECT_EQ(store.pendingWrites(), 3u);
    // Four blocked calls and one failed retry give a single warning, so a long lock does not flood
    // the log.
    ASSERT_EQ(Log::Captured().size(), 1u) << "said once";
    EXPECT_EQ(Log::Captured().front().level, LogLevel::Warning);
    EXPECT_NE(Log::Captured().front().text.find("locked by another process"), std::string::npos);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    // With the lock gone, one retry saves the kept writes and empties the list. The reads that
    // follow must give the same answers as before, now from the database.
    EXPECT_TRUE(store.RetryPending());
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(store.GetInt("Diamond"), 5);
    EXPECT_FALSE(store.HasKey("Gone"));
    sqlite3_close(other);

    // On file, as another process sees it.
    opened.store.reset();
    KeyValueStore::OpenResult again = KeyValueStore::Open(m_dir.Path());
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.store->GetInt("Diamond"), 5);
    EXPECT_EQ(again.store->GetString("lvl1"), "won");
    EXPECT_FALSE(again.store->HasKey("Gone"));
}

TEST_F(StoreRecovery, KeptWritesAreSavedWhenTheStoreCloses) {
    KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path(), milliseconds(2000));
    ASSERT_TRUE(opened) << opened.error;
    sqlite3* other = OpenRaw();
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(opened.store->SetInt("Energy", 7));
    ASSERT_EQ(opened.store->pendingWrites(), 1u);
    // The lock must be released before the store closes. RetryPending is not called, so closing is
    // what has to save the kept value.
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    opened.store.reset();

    KeyValueStore::OpenResult again = KeyValueStore::Open(m_dir.Path());
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.store->GetInt("Energy"), 7);
}

TEST_F(StoreRecovery, AnEmptyFileStartsAFreshStoreWithAWarning) {
    // Unlike an absent file, an empty one earns a warning, although the store opens and works as
    // usual.
    testing::WriteBytes(DbFile(), "");
    KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_TRUE(opened.store->SetInt("Diamond", 1));
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured().front().level, LogLevel::Warning);
    EXPECT_NE(Log::Captured().front().text.find("'" + DbFile().string() + "' is empty (0 bytes)"), std::string::npos)
        << Log::Captured().front().text;
}

TEST_F(StoreRecovery, UnopenablePathsAreReportedWithoutTouchingAnything) {
    // A directory in the database file's place cannot be opened as a database, yet it must not be
    // treated as damage and moved aside.
    fs::create_directory(DbFile());
    KeyValueStore::OpenResult onDirectory = KeyValueStore::Open(m_dir.Path());
    EXPECT_FALSE(onDirectory);
    EXPECT_TRUE(fs::is_directory(DbFile()));
    EXPECT_TRUE(AsideFiles().empty());

    // Creating "plain/data" has to fail because "plain" is a regular file.
    testing::WriteBytes(m_dir.Path() / "plain", "x");
    KeyValueStore::OpenResult underFile = KeyValueStore::Open(m_dir.Path() / "plain" / "data");
    EXPECT_FALSE(underFile);
    EXPECT_NE(underFile.error.find("cannot create data directory"), std::string::npos) << underFile.error;

    EXPECT_FALSE(KeyValueStore::Open(""));
    // None of the three failures is logged; the caller learns of them from the result.
    EXPECT_TRUE(Log::Captured().empty());
}

}  // namespace
}  // namespace marbo

/*
 * Exercises the store's rotating backups, its recovery from them, and export and import of a whole
 * save. The fixture works on one database file in a temporary directory, and each simulated start
 * opens the store, backs it up, writes a new Diamond count and closes it. Because the count
 * differs per start, reading it from a file tells which run that file came from. BackUp, ExportTo
 * and ImportFrom return an empty string on success and otherwise the reason for failure.
 */
#include "engine/store/store_backup.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "tests/support/fresh_state_test.h"
#include "tests/unit/store/temp_dir.h"

namespace marbo {
namespace {

namespace fs = std::filesystem;

class StoreBackup : public marbo::test::FreshStateTest {
  protected:
    fs::path DbFile() const { return m_dir.Path() / KeyValueStore::kFileName; }

    /// Opens the store, sets Diamond, and backs it up as the app does at start.
    void StartWithDiamonds(int diamonds) {
        // The backup is taken before the write, so it holds the previous run's count. The store
        // closes when this function returns, which leaves the file free for the next start.
        KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path());
        ASSERT_TRUE(opened) << opened.error;
        ASSERT_EQ(opened.store->BackUp(), "");
        ASSERT_TRUE(opened.store->SetInt("Diamond", diamonds));
    }

    // Gives -1 both when the file cannot be opened and when it has no Diamond; the tests never
    // store a negative count, so -1 is always a failure.
    static int DiamondsIn(const fs::path& file) {
        KeyValueStore::OpenResult opened = KeyValueStore::OpenFile(file);
        EXPECT_TRUE(opened) << opened.error;
        return opened ? opened.store->GetInt("Diamond", -1) : -1;
    }

    testing::TempDir m_dir;
};

TEST_F(StoreBackup, EachStartKeepsTheLastThreeGoodCopies) {
    // The starts write 10, 20, 30, 40 and 50. The fifth one copies 40 into slot 1, pushing 30 to
    // slot 2 and 20 to slot 3, and the copy that held 10 drops out.
    for (int start = 1; start <= 5; ++start) StartWithDiamonds(start * 10);
    // The copy made at a start holds what the run before had saved.
    EXPECT_EQ(DiamondsIn(BackupFile(DbFile(), 1)), 40);
    EXPECT_EQ(DiamondsIn(BackupFile(DbFile(), 2)), 30);
    EXPECT_EQ(DiamondsIn(BackupFile(DbFile(), 3)), 20);
    EXPECT_FALSE(fs::exists(BackupFile(DbFile(), 4)));
    // No half-written copy may be left behind under a temporary name.
    for (const fs::directory_entry& e : fs::directory_iterator(m_dir.Path()))
        EXPECT_EQ(e.path().string().find(".partial"), std::string::npos) << e.path();
}

TEST_F(StoreBackup, ACorruptStoreIsMovedAsideAndRestoredFromTheNewestGoodBackup) {
    // After three starts the store holds 30, slot 1 holds 20 and slot 2 holds 10. With the store
    // and slot 1 both ruined, 10 is the newest count that can still be read.
    for (int start = 1; start <= 3; ++start) StartWithDiamonds(start * 10);
    // The newest copy is damaged too: the one before it is taken.
    testing::WriteBytes(BackupFile(DbFile(), 1), std::string(5000, 'x'));
    const std::string damaged(9000, '\x7f');
    testing::WriteBytes(DbFile(), damaged);
    Log::BeginCapture();

    KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path());

    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.restoredFrom, BackupFile(DbFile(), 2));
    EXPECT_EQ(opened.store->GetInt("Diamond"), 10);
    EXPECT_TRUE(testing::ReadBytes(opened.movedAside) == damaged) << "the corrupt file is still kept";
    // The move and the restore are told in a single line, even though a damaged backup was passed
    // over on the way.
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(
        Log::Captured()[0].text.find("and restored the backup '" + BackupFile(DbFile(), 2).string() + "'"),
        std::string::npos)
        << Log::Captured()[0].text;
    EXPECT_EQ(DiamondsIn(BackupFile(DbFile(), 2)), 10) << "the backup itself is left as it was";
}

TEST_F(StoreBackup, WithoutAGoodBackupTheStoreStartsEmpty) {
    // One start leaves slot 1 as the sole backup, so spoiling it leaves nothing to restore from.
    StartWithDiamonds(10);
    testing::WriteBytes(BackupFile(DbFile(), 1), "not a database at all");
    testing::WriteBytes(DbFile(), std::string(9000, '\x7f'));
    KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_TRUE(opened.restoredFrom.empty());
    EXPECT_FALSE(opened.store->HasKey("Diamond"));
}

TEST_F(StoreBackup, ExportThenImportReplacesTheWholeSaveAndKeepsTheOldOne) {
    testing::TempDir other;
    // The space in the name checks that the path is passed on whole.
    const fs::path exported = other.Path() / "my save.db";
    {
        KeyValueStore::OpenResult opened = KeyValueStore::Open(other.Path());
        ASSERT_TRUE(opened);
        opened.store->SetInt("Diamond", 777);
        opened.store->SetString("lvl5", "done");
        ASSERT_EQ(opened.store->ExportTo(exported), "");
    }
    KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path());
    ASSERT_TRUE(opened);
    opened.store->SetInt("Diamond", 5);
    opened.store->SetString("onlyHere", "x");

    // ImportFrom sets this to the number of keys taken over, here two: Diamond and lvl5.
    int keys = 0;
    ASSERT_EQ(opened.store->ImportFrom(exported, keys), "");
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(opened.store->GetInt("Diamond"), 777);
    EXPECT_EQ(opened.store->GetString("lvl5"), "done");
    // Import replaces and does not merge: a key missing from the imported save must vanish.
    EXPECT_FALSE(opened.store->HasKey("onlyHere"));
    ASSERT_TRUE(opened.store->SetInt("Energy", 3)) << "the store goes on taking writes";
    // The old count of 5 must be in slot 1 although BackUp was never called here, so the import
    // itself makes that copy.
    EXPECT_EQ(DiamondsIn(BackupFile(DbFile(), 1)), 5) << "the save before the import is kept";
    // Closing first means the reopen reads the file, which must hold both the imported values and
    // the write made after the import.
    opened.store.reset();
    KeyValueStore::OpenResult again = KeyValueStore::Open(m_dir.Path());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again.movedAside.empty());
    EXPECT_EQ(again.store->GetInt("Diamond"), 777);
    EXPECT_EQ(again.store->GetInt("Energy"), 3);
}

TEST_F(StoreBackup, ImportRefusesWhatIsNotASaveAndChangesNothing) {
    testing::TempDir other;
    // Databases, but not saves of ours.
    auto makeDatabase = [&](const char* name, const char* sql) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((other.Path() / name).c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        return other.Path() / name;
    };
    struct Case {
        const char* name;
        fs::path file;
        const char* contents;  // written over the file unless null
        const char* reason;
    };
    // The cases go from no file at all, through files that are not databases, to real databases
    // with the wrong table, the wrong columns or too high a version. The last one has the column
    // names key and value, so its user_version of 9 is what gets it refused.
    const Case cases[] = {
        {"Missing", other.Path() / "none.db", nullptr, "no such file"},
        {"Empty", other.Path() / "empty.db", "", "the file is empty"},
        {"Text", other.Path() / "save.txt", "Diamond=99999\n", "not a sound save"},
        {"Garbage", other.Path() / "junk.db", "SQLite format 3 and then garbage garbage garbage",
         "not a sound save"},
        {"OtherTables", makeDatabase("other.db", "CREATE TABLE scores (name, points)"), nullptr,
         "no key table"},
        {"OtherKeyTable", makeDatabase("kv.db", "CREATE TABLE kv (name, amount)"), nullptr,
         "not the store's key table"},
        {"Newer", makeDatabase("newer.db", "CREATE TABLE kv (key, value); PRAGMA user_version = 9"), nullptr,
         "written by a newer version"},
    };
    KeyValueStore::OpenResult opened = KeyValueStore::Open(m_dir.Path());
    ASSERT_TRUE(opened);
    opened.store->SetInt("Diamond", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null leaves the file as it is, missing or already built, while the empty string writes
        // a file of zero bytes.
        if (c.contents) testing::WriteBytes(c.file, c.contents);
        // Starts at -1 to show that a refused import leaves the caller's count alone; a 0 could be
        // mistaken for a result.
        int keys = -1;
        const std::string error = opened.store->ImportFrom(c.file, keys);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(keys, -1);
        EXPECT_EQ(opened.store->GetInt("Diamond"), 5);
        // The backup that a successful import makes must not appear either, so the checks have to
        // come before it.
        EXPECT_FALSE(fs::exists(BackupFile(DbFile(), 1))) << "nothing is touched for a file that is refused";
    }
}

}  // namespace
}  // namespace marbo

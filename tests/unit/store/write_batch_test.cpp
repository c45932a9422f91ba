/*
 * Checks how WriteBatch gathers the writes of a KeyValueStore into one commit, with a second
 * SQLite connection on the same file as the witness. The store answers reads with its own writes
 * at once, while the second connection counts just what has been committed. That connection also
 * plays the other process that holds the write lock, so a batch has to be kept and retried.
 */
#include "engine/store/write_batch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/store/player_prefs.h"
#include "tests/support/fresh_state_test.h"
#include "tests/unit/store/temp_dir.h"

namespace marbo {
namespace {

class WriteBatchTest : public marbo::test::FreshStateTest {
  protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        // A long busy timeout: a write that waited for the lock would take far longer than a busy machine
        // adds.
        m_opened = KeyValueStore::Open(m_dir.Path(), std::chrono::milliseconds(20000));
        ASSERT_TRUE(m_opened) << m_opened.error;
        ASSERT_EQ(sqlite3_open((m_dir.Path() / KeyValueStore::kFileName).c_str(), &m_other), SQLITE_OK);
    }
    void TearDown() override {
        sqlite3_close(m_other);
        FreshStateTest::TearDown();
    }
    KeyValueStore& Store() { return *m_opened.store; }

    /// The keys another connection finds committed in the file.
    int CommittedKeys() {
        sqlite3_stmt* count = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_other, "SELECT count(*) FROM kv", -1, &count, nullptr), SQLITE_OK);
        // A failed query gives -1, which no expected count can match.
        const int keys = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
        sqlite3_finalize(count);
        return keys;
    }

    // Declared first, so destroyed last: the store in m_opened goes before its directory is
    // removed.
    testing::TempDir m_dir;
    KeyValueStore::OpenResult m_opened;
    sqlite3* m_other = nullptr;
};

TEST_F(WriteBatchTest, WritesReachTheFileTogetherWhenTheOutermostBatchEnds) {
    {
        WriteBatch outer(Store());
        ASSERT_TRUE(Store().SetInt("Diamond", 23));
        {
            // The inner batch ends while the outer one is still open, so its end must not commit
            // anything.
            WriteBatch inner(Store());
            ASSERT_TRUE(Store().SetInt("lvl2IsGetFirstStar", 1));
            ASSERT_TRUE(Store().SetString("name", "cube"));
        }
        ASSERT_TRUE(Store().DeleteKey("name"));
        // The game reads its own writes at once; the file has none of them yet.
        EXPECT_EQ(Store().GetInt("Diamond"), 23);
        EXPECT_EQ(Store().GetInt("lvl2IsGetFirstStar"), 1);
        EXPECT_FALSE(Store().HasKey("name"));
        EXPECT_EQ(CommittedKeys(), 0);
    }
    // Diamond and lvl2IsGetFirstStar remain. The key "name" was set and deleted within the batch,
    // so it never shows up in the file.
    EXPECT_EQ(CommittedKeys(), 2);
    EXPECT_EQ(Store().pendingWrites(), 0u);
    // A write after the batch is committed on its own again.
    ASSERT_TRUE(Store().SetInt("Energy", 1));
    EXPECT_EQ(CommittedKeys(), 3);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(WriteBatchTest, ABatchThatFindsTheFileLockedIsKeptWholeForTheRetry) {
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, so both batches
    // below end while the file is locked.
    ASSERT_EQ(sqlite3_exec(m_other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    {
        WriteBatch win(Store());
        Store().SetInt("Diamond", 23);
        Store().SetInt("lvl3IsOpen", 1);
    }
    {
        WriteBatch next(Store());
        Store().SetInt("lvl3IsGetFirstStar", 1);
    }
    // Five seconds is far below the 20 second busy timeout, so a batch that sat the timeout out
    // fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5000)) << "a batch waited";
    // Two writes come from the first batch and one from the second: the later batch joins the
    // waiting writes and does not replace them.
    EXPECT_EQ(Store().pendingWrites(), 3u);
    EXPECT_EQ(Store().GetInt("lvl3IsOpen"), 1);
    ASSERT_EQ(Log::Captured().size(), 1u) << "said once";
    EXPECT_NE(Log::Captured().front().text.find("locked by another process"), std::string::npos);

    ASSERT_EQ(sqlite3_exec(m_other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    // Releasing the lock commits nothing by itself; the three keys reach the file through
    // RetryPending.
    EXPECT_EQ(CommittedKeys(), 0);
    EXPECT_TRUE(Store().RetryPending());
    EXPECT_EQ(CommittedKeys(), 3);
}

TEST_F(WriteBatchTest, TheDefaultBatchGroupsTheWritesOfPlayerPrefs) {
    PlayerPrefs::Install(&Store());
    {
        // Built without a store, the batch covers the store that PlayerPrefs was given one line
        // earlier.
        WriteBatch batch;
        PlayerPrefs::SetInt("Diamond", 5);
        EXPECT_EQ(PlayerPrefs::GetInt("Diamond"), 5);
        EXPECT_EQ(CommittedKeys(), 0);
    }
    EXPECT_EQ(CommittedKeys(), 1);
    // The store belongs to the fixture, so the global pointer has to be cleared before the fixture
    // is destroyed.
    PlayerPrefs::Install(nullptr);
}

}  // namespace
}  // namespace marbo

#pragma once
#include <sqlite3.h>

namespace marbo::test {

/// Counts the commits of every database connection opened while it lives (open the store after making
/// one). Tests use it to show that a group of writes reaches the file in one transaction.
class CommitCounter {
  public:
    CommitCounter() {
        Commits() = 0;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Watch));
    }
    ~CommitCounter() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Watch)); }
    CommitCounter(const CommitCounter&) = delete;
    CommitCounter& operator=(const CommitCounter&) = delete;
    static int& Commits() {
        static int commits = 0;
        return commits;
    }

  private:
    static int Count(void*) {
        ++Commits();
        return 0;
    }
    static int Watch(sqlite3* db, char**, const sqlite3_api_routines*) {
        sqlite3_commit_hook(db, &Count, nullptr);
        return SQLITE_OK;
    }
};

}  // namespace marbo::test

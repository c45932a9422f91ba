#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/pending_writes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace marbo {

/// A persistent store of 32-bit integers and strings under exact, case-sensitive keys, kept in one
/// SQLite database. Each value keeps the type it was written with; asking for the other type reads
/// the caller's default. Every write is committed on its own before the call returns, so a crash of
/// the process loses no finished write; writes that belong together are grouped by a WriteBatch, which
/// commits them as one. A write that finds the database locked by another process is
/// not waited for (a frame must not stall): it is kept in memory, read back by this store, and committed
/// by the next `RetryPending` that finds the lock free, or when the store closes. Main thread only.
class KeyValueStore {
  public:
    /// How long a read or write waits for another connection that holds the database lock.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{1000};
    /// How long a write waits for another connection's lock before it is kept for a later retry.
    static constexpr std::chrono::milliseconds kWriteWait{2};
    /// Name of the database file inside the data directory.
    static constexpr std::string_view kFileName = "marbo.db";
    /// Highest layout version this build understands (kept in the database's user_version).
    static constexpr int kSchemaVersion = 1;

    /// Outcome of opening a store: the store, or no store and the reason.
    struct OpenResult {
        std::unique_ptr<KeyValueStore> store;
        /// Why no store could be opened; empty on success.
        std::string error;
        /// Where an unreadable database file was moved before a fresh store was started; empty when
        /// nothing was moved.
        std::filesystem::path movedAside;
        /// The backup the store was restored from after its file was moved aside; empty when it started
        /// fresh or nothing was moved.
        std::filesystem::path restoredFrom;

        explicit operator bool() const { return store != nullptr; }
    };

    /// Opens (or creates) the store file `kFileName` inside `dataDir`, creating the directory.
    /// A file that is not a database or fails the database's quick check is renamed next to itself
    /// with a ".corrupt-<UTC time>" suffix, logged as an error naming both paths, and the store starts
    /// again from the newest good backup beside it (see BackUp), or empty when there is none. A file
    /// that cannot be opened for other reasons (locked by another process, read-only, written by a
    /// newer version, not our layout) is left untouched and reported in `error`.
    static OpenResult Open(const std::filesystem::path& dataDir,
                           std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    /// Opens the store at an explicit database file path, with the same recovery as Open.
    static OpenResult OpenFile(const std::filesystem::path& file,
                               std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    /// Opens an empty store that lives in memory only; the same semantics without a file.
    static OpenResult OpenInMemory();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    /// Closes the database. If this store is the one PlayerPrefs reads through, PlayerPrefs falls
    /// back to its in-memory store.
    ~KeyValueStore();

    /// The integer under `key`, or `defaultValue` when the key is absent or holds a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// The string under `key`, or `defaultValue` when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// Stores an integer under `key`, replacing any value of either type, and commits it (or keeps it for
    /// a retry while another process holds the lock). Returns false (and logs an error) when the write
    /// failed for another reason.
    bool SetInt(std::string_view key, int value);
    /// Stores a string under `key`, replacing any value of either type; committed or kept as SetInt.
    bool SetString(std::string_view key, std::string_view value);
    /// True when `key` holds a value of either type.
    bool HasKey(std::string_view key) const;
    /// Removes `key` and its value; nothing happens when it is absent. Committed or kept as SetInt.
    bool DeleteKey(std::string_view key);

    /// Commits the kept writes in one transaction when the lock is free, waiting at most kWriteWait.
    /// True when nothing is kept any more.
    bool RetryPending();
    /// Keeps a copy of the store beside its file, made with SQLite's backup interface: the newest of
    /// kBackupsKept, the oldest dropped. Empty on success, else the reason.
    std::string BackUp();
    /// Writes a copy of the whole store to `file`. Empty on success, else the reason.
    std::string ExportTo(const std::filesystem::path& file);
    /// Replaces the whole store with the save in `file`, once it checks as a save this build reads; the
    /// store is backed up first. On success `keys` is how many keys it now holds; else the reason, and
    /// nothing was changed.
    std::string ImportFrom(const std::filesystem::path& file, int& keys);

    /// How many writes are kept for a retry.
    size_t pendingWrites() const { return m_pending.size(); }

    /// The database file, or ":memory:" for an in-memory store.
    const std::filesystem::path& Path() const { return m_path; }

  private:
    friend class WriteBatch;
    /// From here to the matching EndBatch, writes are kept (and read back) instead of committed; batches
    /// nest.
    void BeginBatch();
    /// Ends a batch; the outermost commits every kept write in one transaction, or keeps them for a retry
    /// while another process holds the lock.
    void EndBatch();
    KeyValueStore(sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert, sqlite3_stmt* remove,
                  std::filesystem::path path, std::chrono::milliseconds busyTimeout);
    /// Steps the lookup of `key`; true when a row was found (the caller reads and resets it).
    bool Lookup(std::string_view key) const;
    /// Writes one change: committed at once, or kept when the lock is taken; false on any other failure.
    bool Write(std::string_view key, PendingWrites::Value value);
    /// Binds and steps the statement of one change; the SQLite result code.
    int Step(std::string_view key, const PendingWrites::Value& value);
    /// Commits every kept write in one transaction; the SQLite result code of the first failure.
    int CommitPending();

    sqlite3* m_db;
    sqlite3_stmt* m_select;
    sqlite3_stmt* m_upsert;
    sqlite3_stmt* m_delete;
    std::filesystem::path m_path;
    std::chrono::milliseconds m_busyTimeout;
    PendingWrites m_pending;
    int m_batchDepth = 0;
    /// Writes were kept for a retry when the outermost batch began.
    bool m_keptBeforeBatch = false;
};

}  // namespace marbo

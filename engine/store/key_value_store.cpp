/*
 * Wraps one SQLite connection and its three prepared statements in a typed key-value store that
 * waits only briefly for a lock held by another process. Opening moves a corrupt file aside, puts
 * a good backup in its place if one can be copied, and opens once more. Reads ask m_pending first,
 * then the database. Writes go straight to the database unless changes are already kept, a batch
 * is open or the lock is taken; then they collect in m_pending. CommitPending empties that in one
 * transaction, run by EndBatch, RetryPending and the destructor.
 */
#include "engine/store/key_value_store.h"

#include <sqlite3.h>

#include <climits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/database_opener.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store_backup.h"

namespace marbo {
namespace {

/// Resets a statement and drops its bindings when the call that used it ends, so bound views never
/// outlive the call and the statement releases its read lock.
class StatementReset {
  public:
    explicit StatementReset(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementReset() {
        // SQLite refuses new bindings on a statement that was stepped and not reset, so without
        // this the next call using the same statement would fail with SQLITE_MISUSE.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

  private:
    sqlite3_stmt* m_statement;
};

// Binds by explicit length, since a string_view need not end in a zero byte. A size above INT_MAX
// would turn negative in the cast, which SQLite takes as "read up to the terminator", so it is
// refused first.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
    // The text outlives the step: bindings are cleared before the call returns.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Extended result codes keep the primary code in their low byte, so masking catches every variant:
// SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
bool IsLocked(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

/// Sets a connection's busy wait for one call and puts the usual one back when it ends.
class BusyWait {
  public:
    BusyWait(sqlite3* db, std::chrono::milliseconds wait, std::chrono::milliseconds usual)
        : m_db(db), m_usual(usual) {
        // A connection has one busy timeout and each call replaces it, so the usual value must be
        // handed in to be put back later.
        sqlite3_busy_timeout(m_db, static_cast<int>(wait.count()));
    }
    ~BusyWait() { sqlite3_busy_timeout(m_db, static_cast<int>(m_usual.count())); }
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

  private:
    sqlite3* m_db;
    std::chrono::milliseconds m_usual;
};

}  // namespace

KeyValueStore::OpenResult KeyValueStore::Open(const std::filesystem::path& dataDir,
                                              std::chrono::milliseconds busyTimeout) {
    OpenResult result;
    if (dataDir.empty()) {
        result.error = "KeyValueStore: no data directory given";
        return result;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // The error code decides, not the return value: create_directories also returns false when the
    // directory already exists.
    if (ec) {
        result.error = "KeyValueStore: cannot create data directory " + Quoted(dataDir) + ": " + ec.message();
        return result;
    }
    return OpenFile(dataDir / kFileName, busyTimeout);
}

KeyValueStore::OpenResult KeyValueStore::OpenFile(const std::filesystem::path& file,
                                                  std::chrono::milliseconds busyTimeout) {
    OpenResult result;
    // An empty file opens as an empty database: say so, since saves that were there are gone.
    if (std::error_code ec; file != ":memory:" && std::filesystem::is_regular_file(file, ec) &&
                            std::filesystem::file_size(file, ec) == 0 && !ec)
        Log::Warning("KeyValueStore: " + Quoted(file) + " is empty (0 bytes); starting a fresh store");
    DatabaseOpenAttempt attempt = OpenKeyValueDatabase(file, busyTimeout, kSchemaVersion);
    // Only Corrupt leads to recovery; a locked or newer file falls through to the error return
    // below with nothing moved.
    if (attempt.failure == DatabaseOpenFailure::Corrupt) {
        std::string moveError;
        result.movedAside = MoveDatabaseAside(file, moveError);
        if (result.movedAside.empty()) {
            result.error = "KeyValueStore: " + Quoted(file) + " is unreadable (" + attempt.error +
                           ") and could not be moved aside: " + moveError;
            // The unreadable file is still in place here, so going on would copy a backup onto it
            // or open it again.
            return result;
        }
        // The newest good backup takes the file's place; without one the store starts empty.
        const std::filesystem::path backup = NewestGoodBackup(file, kSchemaVersion);
        std::error_code ec;
        // The move has freed the name, which copy_file needs because it refuses an existing target
        // by default. A failed copy is reported through `ec` without throwing and takes the
        // fresh-store branch.
        if (!backup.empty() && std::filesystem::copy_file(backup, file, ec)) {
            result.restoredFrom = backup;
            Log::Error("KeyValueStore: " + Quoted(file) + " is unreadable (" + attempt.error +
                       "); moved it to " + Quoted(result.movedAside) + " and restored the backup " +
                       Quoted(backup));
        } else {
            Log::Error("KeyValueStore: " + Quoted(file) + " is unreadable (" + attempt.error +
                       "); moved it to " + Quoted(result.movedAside) + " and started a fresh store");
        }
        // Opens the restored copy, or creates a new database where no file is left. There is no
        // second recovery: a failure now is returned as an error, with movedAside still telling
        // where the old file went.
        attempt = OpenKeyValueDatabase(file, busyTimeout, kSchemaVersion);
    }
    if (attempt.failure != DatabaseOpenFailure::None) {
        result.error = "KeyValueStore: cannot open " + Quoted(file) + ": " + attempt.error;
        return result;
    }
    // The constructor is private, so std::make_unique could not call it. From here the store owns
    // the connection and statements and releases them in its destructor.
    result.store.reset(
        new KeyValueStore(attempt.db, attempt.select, attempt.upsert, attempt.remove, file, busyTimeout));
    return result;
}

KeyValueStore::OpenResult KeyValueStore::OpenInMemory() {
    return OpenFile(":memory:");
}

KeyValueStore::KeyValueStore(sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert, sqlite3_stmt* remove,
                             std::filesystem::path path, std::chrono::milliseconds busyTimeout)
    : m_db(db),
      m_select(select),
      m_upsert(upsert),
      m_delete(remove),
      m_path(std::move(path)),
      m_busyTimeout(busyTimeout) {}

KeyValueStore::~KeyValueStore() {
    PlayerPrefs::Forget(this);
    // Must run before the statements are finalized, because CommitPending steps the upsert and
    // delete statements.
    if (!m_pending.empty()) {
        // Closing is no frame: the kept writes may wait the whole busy timeout for the lock.
        if (const int rc = CommitPending(); rc != SQLITE_OK) {
            std::string keys;
            // A failed commit leaves m_pending whole, so the lost keys can still be named; keys a
            // and b are listed as 'a', 'b'.
            for (const PendingWrites::Write& w : m_pending.writes()) keys += (keys.empty() ? "'" : ", '") + w.key + "'";
            Log::Error("KeyValueStore: " + std::to_string(m_pending.size()) + " kept changes could not be saved to " +
                       Quoted(m_path) + " (" + sqlite3_errstr(rc) + "): " + keys);
        }
    }
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_close_v2(m_db);
}

// On true the statement stays on the found row, so the caller reads the columns before its
// StatementReset goes out of scope. SQLITE_DONE means the key is absent and is not logged; other
// codes are logged and then read as absent too.
bool KeyValueStore::Lookup(std::string_view key) const {
    int rc = BindText(m_select, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_select);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        Log::Error("KeyValueStore: cannot read key '" + std::string(key) + "': " + sqlite3_errmsg(m_db));
    return false;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    // A kept change is newer than the row in the database, so it settles the answer alone. If the
    // file holds 5 and a removal or a string is kept, the result is defaultValue, not 5.
    if (const PendingWrites::Value* kept = m_pending.Find(key)) {
        const int* value = std::get_if<int>(kept);
        return value ? *value : defaultValue;
    }
    // Declared before the lookup so the statement is reset on every way out, including a failed
    // bind or a missing key.
    StatementReset reset(m_select);
    if (!Lookup(key) || sqlite3_column_type(m_select, 0) != SQLITE_INTEGER) return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(m_select, 0);
    // Only a foreign writer could leave a wider integer; it is not a value this store wrote.
    if (value < INT_MIN || value > INT_MAX) return defaultValue;
    return static_cast<int>(value);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (const PendingWrites::Value* kept = m_pending.Find(key)) {
        const std::string* value = std::get_if<std::string>(kept);
        return value ? *value : std::string(defaultValue);
    }
    StatementReset reset(m_select);
    if (!Lookup(key) || sqlite3_column_type(m_select, 0) != SQLITE_TEXT) return std::string(defaultValue);
    // The text is fetched before its size, so the byte count belongs to the UTF-8 form. The
    // pointer dies with the reset, which runs only after the returned string has copied the bytes.
    const unsigned char* text = sqlite3_column_text(m_select, 0);
    const int size = sqlite3_column_bytes(m_select, 0);
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    // A kept removal hides a row that is still in the file.
    if (const PendingWrites::Value* kept = m_pending.Find(key))
        return !std::holds_alternative<PendingWrites::Removed>(*kept);
    StatementReset reset(m_select);
    return Lookup(key);
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    return Write(key, value);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, std::string(value));
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    return Write(key, PendingWrites::Removed{});
}

// Both statements take the key as ?1. Only the upsert has a ?2; for a removal neither get_if
// matches, so nothing more is bound.
int KeyValueStore::Step(std::string_view key, const PendingWrites::Value& value) {
    sqlite3_stmt* statement = std::holds_alternative<PendingWrites::Removed>(value) ? m_delete : m_upsert;
    StatementReset reset(statement);
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) {
        if (const int* i = std::get_if<int>(&value)) rc = sqlite3_bind_int64(statement, 2, *i);
        else if (const std::string* text = std::get_if<std::string>(&value)) rc = BindText(statement, 2, *text);
    }
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    // The detailed code is read while the failed step is still the connection's latest call,
    // before the reset runs.
    return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(m_db);
}

// True means committed or kept, so a caller cannot tell the two apart from the result. Once one
// write is kept, later ones queue behind it without trying the lock, and the warning below is not
// repeated for them.
bool KeyValueStore::Write(std::string_view key, PendingWrites::Value value) {
    // Behind kept writes a change waits its turn, so the file never holds a newer value under an older one;
    // in a batch it waits for the batch's end.
    if (!m_pending.empty() || m_batchDepth > 0) {
        m_pending.Put(key, std::move(value));
        return true;
    }
    int rc = SQLITE_OK;
    {
        // No transaction is open on this connection, so the step commits on its own before it returns.
        BusyWait wait(m_db, kWriteWait, m_busyTimeout);
        rc = Step(key, value);
    }
    if (rc == SQLITE_OK) return true;
    if (IsLocked(rc)) {
        // Step only took the value by reference, so it is still intact to be moved into the queue.
        m_pending.Put(key, std::move(value));
        Log::Warning("KeyValueStore: " + Quoted(m_path) +
                     " is locked by another process; keeping changes in memory and saving them once it is free");
        return true;
    }
    // An oversized key or value is refused before SQLite sees it, so the connection's message
    // would describe some other call; the text for that code comes from sqlite3_errstr instead.
    Log::Error("KeyValueStore: cannot " +
               std::string(std::holds_alternative<PendingWrites::Removed>(value) ? "delete" : "write") + " key '" +
               std::string(key) + "': " + (rc == SQLITE_TOOBIG ? sqlite3_errstr(rc) : sqlite3_errmsg(m_db)));
    return false;
}

// Either all kept writes reach the file or none do, and m_pending is cleared only after COMMIT
// succeeds, so any failure can be retried with the same writes.
int KeyValueStore::CommitPending() {
    // IMMEDIATE takes the write lock at the start, so a lock held elsewhere normally shows up
    // here, before any write has been stepped.
    int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqlite3_extended_errcode(m_db);
    for (const PendingWrites::Write& w : m_pending.writes())
        if ((rc = Step(w.key, w.value)) != SQLITE_OK) break;
    if (rc == SQLITE_OK && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        rc = sqlite3_extended_errcode(m_db);
    if (rc != SQLITE_OK) {
        // A COMMIT that fails as busy leaves the transaction open, and the next BEGIN would then
        // fail. The code to return was saved in `rc` beforehand, as this call overwrites the
        // connection's own.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
    m_pending.Clear();
    return SQLITE_OK;
}

std::string KeyValueStore::BackUp() {
    if (m_path == ":memory:") return "a store in memory has no file to back up";
    return RotateBackups(m_db, m_path);
}

std::string KeyValueStore::ExportTo(const std::filesystem::path& file) {
    return CopyDatabase(m_db, file);
}

std::string KeyValueStore::ImportFrom(const std::filesystem::path& file, int& keys) {
    // Checked before the backup and the copy, so a file that is no readable save costs nothing and
    // changes nothing.
    const SaveFileCheck check = CheckSaveFile(file, kSchemaVersion);
    if (!check.ok) return Quoted(file) + " is not a save this game can read: " + check.error;
    // An in-memory store is skipped because BackUp reports an error for it, which would stop the
    // import.
    if (m_path != ":memory:")
        if (std::string e = BackUp(); !e.empty()) return "cannot keep a copy of the current save first: " + e;
    sqlite3* source = nullptr;
    std::string error;
    if (sqlite3_open_v2(file.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = std::string("cannot open ") + Quoted(file) + ": " + sqlite3_errmsg(source);
    } else if (sqlite3_backup* backup = sqlite3_backup_init(m_db, "main", source, "main"); !backup) {
        // SQLite records a failed backup start on the destination connection, hence m_db and not
        // `source`.
        error = std::string("cannot start the copy: ") + sqlite3_errmsg(m_db);
    } else {
        // -1 copies all remaining pages in one step, and a full copy ends in SQLITE_DONE, not
        // SQLITE_OK. Finishing releases the backup and rolls back an incomplete copy.
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) error = std::string("the copy failed: ") + sqlite3_errstr(rc);
    }
    // Also needed after a failed open, which usually still hands back a connection; closing a null
    // one does nothing.
    sqlite3_close(source);
    if (!error.empty()) return error;
    // Changes kept for a retry belong to the save that was replaced.
    m_pending.Clear();
    keys = check.keys;
    return {};
}

void KeyValueStore::BeginBatch() {
    // Noted only by the outermost batch: an inner one would mistake the outer batch's own writes
    // for ones kept earlier.
    if (m_batchDepth++ == 0) m_keptBeforeBatch = !m_pending.empty();
}

void KeyValueStore::EndBatch() {
    // The order matters: a call without a batch must not push the depth below zero, and the depth
    // must drop even when nothing is kept. With two nested batches the first call goes from 2 to 1
    // and returns; the second reaches 0 and commits.
    if (m_batchDepth == 0 || --m_batchDepth > 0 || m_pending.empty()) return;
    int rc = SQLITE_OK;
    {
        BusyWait wait(m_db, kWriteWait, m_busyTimeout);
        rc = CommitPending();
    }
    if (rc == SQLITE_OK) return;
    // Kept whole, so a later retry commits the batch as one as well. A lock already met is not said again.
    if (IsLocked(rc)) {
        if (m_keptBeforeBatch) return;
        Log::Warning(
            "KeyValueStore: " + Quoted(m_path) +
            " is locked by another process; keeping changes in memory and saving them once it is free");
    } else {
        Log::Error("KeyValueStore: cannot save " + std::to_string(m_pending.size()) + " changes to " +
                   Quoted(m_path) + " (" + sqlite3_errstr(rc) + "); keeping them in memory to try again");
    }
}

bool KeyValueStore::RetryPending() {
    if (m_pending.empty()) return true;
    // Taken now because a successful commit empties the list before the message is built.
    const size_t count = m_pending.size();
    int rc = SQLITE_OK;
    {
        BusyWait wait(m_db, kWriteWait, m_busyTimeout);
        rc = CommitPending();
    }
    // Silent, so repeated retries against a held lock do not fill the log; the writes stay kept.
    if (rc != SQLITE_OK) return false;
    Log::Info("KeyValueStore: saved " + std::to_string(count) + " kept changes to " + Quoted(m_path));
    return true;
}

}  // namespace marbo

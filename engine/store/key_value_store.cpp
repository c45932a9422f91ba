#include "engine/store/key_value_store.h"

#include <sqlite3.h>

#include <climits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/database_opener.h"
#include "engine/store/player_prefs.h"

namespace marbo {
namespace {

/// Resets a statement and drops its bindings when the call that used it ends, so bound views never
/// outlive the call and the statement releases its read lock.
class StatementReset {
  public:
    explicit StatementReset(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementReset() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

  private:
    sqlite3_stmt* m_statement;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
    // The text outlives the step: bindings are cleared before the call returns.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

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
    if (ec) {
        result.error = "KeyValueStore: cannot create data directory " + Quoted(dataDir) + ": " + ec.message();
        return result;
    }
    return OpenFile(dataDir / kFileName, busyTimeout);
}

KeyValueStore::OpenResult KeyValueStore::OpenFile(const std::filesystem::path& file,
                                                  std::chrono::milliseconds busyTimeout) {
    OpenResult result;
    DatabaseOpenAttempt attempt = OpenKeyValueDatabase(file, busyTimeout, kSchemaVersion);
    if (attempt.failure == DatabaseOpenFailure::Corrupt) {
        std::string moveError;
        result.movedAside = MoveDatabaseAside(file, moveError);
        if (result.movedAside.empty()) {
            result.error = "KeyValueStore: " + Quoted(file) + " is unreadable (" + attempt.error +
                           ") and could not be moved aside: " + moveError;
            return result;
        }
        Log::Error("KeyValueStore: " + Quoted(file) + " is unreadable (" + attempt.error + "); moved it to " +
                   Quoted(result.movedAside) + " and started a fresh store");
        attempt = OpenKeyValueDatabase(file, busyTimeout, kSchemaVersion);
    }
    if (attempt.failure != DatabaseOpenFailure::None) {
        result.error = "KeyValueStore: cannot open " + Quoted(file) + ": " + attempt.error;
        return result;
    }
    result.store.reset(new KeyValueStore(attempt.db, attempt.select, attempt.upsert, attempt.remove, file));
    return result;
}

KeyValueStore::OpenResult KeyValueStore::OpenInMemory() {
    return OpenFile(":memory:");
}

KeyValueStore::KeyValueStore(sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert, sqlite3_stmt* remove,
                             std::filesystem::path path)
    : m_db(db), m_select(select), m_upsert(upsert), m_delete(remove), m_path(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
    PlayerPrefs::Forget(this);
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_close_v2(m_db);
}

bool KeyValueStore::Lookup(std::string_view key) const {
    int rc = BindText(m_select, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_select);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        Log::Error("KeyValueStore: cannot read key '" + std::string(key) + "': " + sqlite3_errmsg(m_db));
    return false;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    StatementReset reset(m_select);
    if (!Lookup(key) || sqlite3_column_type(m_select, 0) != SQLITE_INTEGER) return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(m_select, 0);
    // Only a foreign writer could leave a wider integer; it is not a value this store wrote.
    if (value < INT_MIN || value > INT_MAX) return defaultValue;
    return static_cast<int>(value);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    StatementReset reset(m_select);
    if (!Lookup(key) || sqlite3_column_type(m_select, 0) != SQLITE_TEXT) return std::string(defaultValue);
    const unsigned char* text = sqlite3_column_text(m_select, 0);
    const int size = sqlite3_column_bytes(m_select, 0);
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    StatementReset reset(m_select);
    return Lookup(key);
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    StatementReset reset(m_upsert);
    int rc = BindText(m_upsert, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(m_upsert, 2, value);
    if (rc != SQLITE_OK) {
        Log::Error("KeyValueStore: cannot write key '" + std::string(key) + "': " + sqlite3_errstr(rc));
        return false;
    }
    return Commit(m_upsert, key, "write");
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    StatementReset reset(m_upsert);
    int rc = BindText(m_upsert, 1, key);
    if (rc == SQLITE_OK) rc = BindText(m_upsert, 2, value);
    if (rc != SQLITE_OK) {
        Log::Error("KeyValueStore: cannot write key '" + std::string(key) + "': " + sqlite3_errstr(rc));
        return false;
    }
    return Commit(m_upsert, key, "write");
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    StatementReset reset(m_delete);
    int rc = BindText(m_delete, 1, key);
    if (rc != SQLITE_OK) {
        Log::Error("KeyValueStore: cannot delete key '" + std::string(key) + "': " + sqlite3_errstr(rc));
        return false;
    }
    return Commit(m_delete, key, "delete");
}

bool KeyValueStore::Commit(sqlite3_stmt* statement, std::string_view key, std::string_view action) {
    // No transaction is open on this connection, so the step commits on its own before it returns.
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    Log::Error("KeyValueStore: cannot " + std::string(action) + " key '" + std::string(key) +
               "': " + sqlite3_errmsg(m_db));
    return false;
}

}  // namespace marbo

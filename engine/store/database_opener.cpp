#include "engine/store/database_opener.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

namespace marbo {
namespace {

constexpr const char* kMemoryPath = ":memory:";

bool IsCorruptCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    if (message && text != message) text += std::string(" (") + message + ")";
    return text;
}

/// Closes the connection on every early return unless it was handed on.
class ConnectionGuard {
  public:
    explicit ConnectionGuard(sqlite3* db) : m_db(db) {}
    ~ConnectionGuard() {
        if (m_db) sqlite3_close_v2(m_db);
    }
    sqlite3* Release() {
        sqlite3* db = m_db;
        m_db = nullptr;
        return db;
    }

  private:
    sqlite3* m_db;
};

DatabaseOpenAttempt Failed(sqlite3* db, int rc, const std::string& what) {
    DatabaseOpenAttempt attempt;
    attempt.failure = IsCorruptCode(rc) ? DatabaseOpenFailure::Corrupt : DatabaseOpenFailure::Other;
    attempt.error = what + ": " + Describe(db, rc);
    return attempt;
}

DatabaseOpenAttempt FailedWith(DatabaseOpenFailure failure, std::string error) {
    DatabaseOpenAttempt attempt;
    attempt.failure = failure;
    attempt.error = std::move(error);
    return attempt;
}

/// Runs a statement that returns at most one row and keeps its first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& firstColumn) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        firstColumn = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        firstColumn.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

/// The quick check returns the single row "ok" for a sound file, otherwise one row per problem.
DatabaseOpenAttempt QuickCheck(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return Failed(db, rc, "quick check could not start");
    std::string problem;
    int problems = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        std::string row = text ? reinterpret_cast<const char*>(text) : "";
        if (row == "ok" || ++problems > 3) continue;
        // Rows can span lines; the log keeps one line per event.
        for (char& c : row)
            if (c == '\n') c = ' ';
        problem += (problem.empty() ? "" : "; ") + row;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return Failed(db, rc, "quick check failed");
    if (!problem.empty()) return FailedWith(DatabaseOpenFailure::Corrupt, "quick check failed: " + problem);
    return {};
}

constexpr const char* kSelectSql = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM kv WHERE key = ?1";

void FinalizeStatements(DatabaseOpenAttempt& attempt) {
    for (sqlite3_stmt** statement : {&attempt.select, &attempt.upsert, &attempt.remove}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

/// Preparing the store's statements is also the check that an existing key table has the columns and
/// the unique key they need.
bool PrepareStatements(sqlite3* db, DatabaseOpenAttempt& attempt) {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kSelectSql, &attempt.select}, {kUpsertSql, &attempt.upsert}, {kDeleteSql, &attempt.remove}};
    for (const auto& [sql, statement] : statements) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
            attempt.failure = DatabaseOpenFailure::Other;
            attempt.error = std::string("no key table this build reads: ") + sqlite3_errmsg(db);
            FinalizeStatements(attempt);
            return false;
        }
    }
    return true;
}

DatabaseOpenAttempt CreateTable(sqlite3* db, int schemaVersion) {
    // Values have no declared type, so each keeps the storage class it was written with.
    const std::string create =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "PRAGMA user_version = " +
        std::to_string(schemaVersion) + ";COMMIT;";
    const int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        DatabaseOpenAttempt attempt = Failed(db, rc, "cannot create the key table");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return attempt;
    }
    return {};
}

DatabaseOpenAttempt SwitchToWriteAheadLog(sqlite3* db) {
    std::string mode;
    int rc = QueryText(db, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return Failed(db, rc, "cannot switch to write-ahead logging");
    if (mode != "wal")
        return FailedWith(DatabaseOpenFailure::Other, "journal mode stayed '" + mode + "' instead of 'wal'");
    // In WAL mode NORMAL syncs at checkpoints only; a committed write still survives a crash of the
    // process, at a fraction of the cost of FULL.
    rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failed(db, rc, "cannot set synchronous mode");
    return {};
}

/// Everything that only reads comes first, so a file this build must not use is left as it was.
DatabaseOpenAttempt Configure(sqlite3* db, bool inMemory, int schemaVersion) {
    if (!inMemory) {
        if (sqlite3_db_readonly(db, "main") == 1)
            return FailedWith(DatabaseOpenFailure::Other, "the file is read-only");
        DatabaseOpenAttempt check = QuickCheck(db);
        if (check.failure != DatabaseOpenFailure::None) return check;
    }
    std::string version;
    int rc = QueryText(db, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) return Failed(db, rc, "cannot read the layout version");
    if (std::strtol(version.c_str(), nullptr, 10) > schemaVersion)
        return FailedWith(DatabaseOpenFailure::Other, "written by a newer version (layout " + version +
                                                          ", this build reads up to " +
                                                          std::to_string(schemaVersion) + ")");
    std::string table;
    rc = QueryText(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'kv'", table);
    if (rc != SQLITE_OK) return Failed(db, rc, "cannot read the schema");

    DatabaseOpenAttempt attempt;
    if (!table.empty() && !PrepareStatements(db, attempt)) return attempt;
    if (!inMemory) {
        DatabaseOpenAttempt switched = SwitchToWriteAheadLog(db);
        if (switched.failure != DatabaseOpenFailure::None) {
            FinalizeStatements(attempt);
            return switched;
        }
    }
    if (table.empty()) {
        attempt = CreateTable(db, schemaVersion);
        if (attempt.failure != DatabaseOpenFailure::None || !PrepareStatements(db, attempt)) return attempt;
    }
    return attempt;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

}  // namespace

DatabaseOpenAttempt OpenKeyValueDatabase(const std::filesystem::path& file,
                                         std::chrono::milliseconds busyTimeout, int schemaVersion) {
    const bool inMemory = file == kMemoryPath;
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    ConnectionGuard guard(raw);
    if (rc != SQLITE_OK) return Failed(raw, rc, "cannot open");
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, static_cast<int>(busyTimeout.count()));
    // Closing the last connection would otherwise fold the write-ahead log into the main file and
    // delete it: a file that fails its checks must reach the move aside exactly as it was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    DatabaseOpenAttempt attempt = Configure(raw, inMemory, schemaVersion);
    if (attempt.failure != DatabaseOpenFailure::None) return attempt;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    attempt.db = guard.Release();
    return attempt;
}

std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    const std::string stamp = ".corrupt-" + UtcStamp();
    fs::path aside = WithSuffix(file, stamp);
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec); ++n)
        aside = WithSuffix(file, stamp + "-" + std::to_string(n));
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* companion : {"-wal", "-journal"}) {
        const fs::path from = WithSuffix(file, companion);
        if (fs::exists(from, ec)) fs::rename(from, WithSuffix(aside, companion), ec);
    }
    // The shared-memory index is rebuilt from the log whenever it is needed; a stale one must not
    // meet the fresh database.
    fs::remove(WithSuffix(file, "-shm"), ec);
    return aside;
}

}  // namespace marbo

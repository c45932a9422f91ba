/*
 * Copies a SQLite save into numbered backups and finds one that can still be read. RotateBackups
 * shifts the existing files to free place 1, then CopyDatabase fills that place by way of a
 * ".partial" file. NewestGoodBackup walks the places from 1 upward and lets CheckSaveFile judge
 * each. Failed copies and checks are reported as text, with an empty string meaning success.
 */
#include "engine/store/store_backup.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>

namespace marbo {
namespace fs = std::filesystem;
namespace {

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// The empty suffix is the database itself; the others are the log, shared-memory and journal files
// SQLite keeps beside it. They go together because a leftover log or journal could be applied to a
// new database of the same name.
void RemoveWithCompanions(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(file, suffix), ec);
}

// A path as a file: URI (the characters URIs give a meaning escaped).
std::string FileUri(const fs::path& file) {
    std::string uri = "file:";
    // In a URI '?' would start the parameters, '#' the fragment and '%' an escape. For example
    // "a#1" becomes "file:a%231", since '#' is 0x23 and gives the digits 2 and 3.
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789abcdef";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

// The first column of a one-row query as text; false when the query fails.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    const int rc = sqlite3_step(statement);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
    // The text belongs to the statement, so it is copied before the statement is finalized. A NULL
    // column or a query without rows leaves `out` empty and still counts as success.
    out = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

}  // namespace

fs::path BackupFile(const fs::path& storeFile, int n) {
    return WithSuffix(storeFile, ".backup-" + std::to_string(n));
}

SaveFileCheck CheckSaveFile(const fs::path& file, int schemaVersion) {
    SaveFileCheck check;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        check.error = "no such file";
        return check;
    }
    // SQLite accepts a zero-length file as a new, empty database, so this case is caught before
    // opening.
    if (fs::file_size(file, ec) == 0) {
        check.error = "the file is empty";
        return check;
    }
    sqlite3* db = nullptr;
    // Read-only and immutable: checking a file never writes it or makes files beside it.
    const std::string uri = FileUri(file) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        check.error = std::string("cannot open: ") + sqlite3_errmsg(db);
        // SQLite usually hands back a handle even when opening fails. It supplies the message and
        // still has to be closed.
        sqlite3_close(db);
        return check;
    }
    std::string text;
    // Opening does not prove the content is readable, so soundness is tested first. quick_check
    // answers "ok", or describes a problem that then becomes the error text. The layout test
    // accepts older saves: with schemaVersion 3, a user_version of 2 or 3 passes and 4 is refused.
    // The database stays open until after the chain because the branches read its error message.
    if (!QueryText(db, "PRAGMA quick_check", text) || text != "ok") {
        check.error = "not a sound save (" + (text.empty() ? std::string(sqlite3_errmsg(db)) : text) + ")";
    } else if (!QueryText(db, "PRAGMA user_version", text) ||
               std::strtol(text.c_str(), nullptr, 10) > schemaVersion) {
        check.error = "written by a newer version (layout " + text + ")";
    } else if (!QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'kv'",
                          text) ||
               text != "1") {
        check.error = "no key table";
    } else if (!QueryText(db, "SELECT count(*) FROM kv WHERE typeof(key) = 'text' AND value IS NOT NULL",
                          text)) {
        // The columns the store reads and writes.
        check.error = std::string("not the store's key table: ") + sqlite3_errmsg(db);
    } else {
        check.ok = true;
        check.keys = std::atoi(text.c_str());
    }
    sqlite3_close(db);
    return check;
}

std::string CopyDatabase(sqlite3* source, const fs::path& target) {
    const fs::path partial = WithSuffix(target, ".partial");
    // A partial file from an interrupted copy would otherwise be opened as the destination.
    RemoveWithCompanions(partial);
    sqlite3* copy = nullptr;
    std::string error;
    if (sqlite3_open_v2(partial.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = std::string("cannot create ") + partial.string() + ": " + sqlite3_errmsg(copy);
    } else if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main"); !backup) {
        error = std::string("cannot start the copy: ") + sqlite3_errmsg(copy);
    } else {
        // The -1 asks for all pages in one step. A busy or locked source is not retried here; it
        // ends as an error.
        const int rc = sqlite3_backup_step(backup, -1);
        // The backup must be finished before the copy is closed, as SQLite refuses to close a
        // connection with an unfinished backup.
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) error = std::string("the copy failed: ") + sqlite3_errstr(rc);
    }
    // Runs after a failed open too. A close failure is reported only when there is no earlier
    // error to hide.
    if (copy && sqlite3_close(copy) != SQLITE_OK && error.empty()) error = "cannot close the copy";
    if (error.empty()) {
        std::error_code ec;
        RemoveWithCompanions(target);
        fs::rename(partial, target, ec);
        if (ec) error = "cannot rename the copy to " + target.string() + ": " + ec.message();
    }
    if (!error.empty()) RemoveWithCompanions(partial);
    return error;
}

std::string RotateBackups(sqlite3* source, const fs::path& storeFile) {
    std::error_code ec;
    fs::remove(BackupFile(storeFile, kBackupsKept), ec);
    // Going from the highest number down keeps each destination free. With three kept, 3 is
    // deleted, 2 becomes 3, 1 becomes 2, and the new copy takes 1. Missing numbers are skipped,
    // and a failed move returns before the copy can replace backup 1.
    for (int n = kBackupsKept - 1; n >= 1; --n)
        if (fs::exists(BackupFile(storeFile, n), ec)) {
            fs::rename(BackupFile(storeFile, n), BackupFile(storeFile, n + 1), ec);
            if (ec) return "cannot move " + BackupFile(storeFile, n).string() + ": " + ec.message();
        }
    return CopyDatabase(source, BackupFile(storeFile, 1));
}

fs::path NewestGoodBackup(const fs::path& storeFile, int schemaVersion) {
    // A damaged or too new backup is passed over, so when 1 fails the check and 2 passes, 2 is
    // returned.
    for (int n = 1; n <= kBackupsKept; ++n)
        if (CheckSaveFile(BackupFile(storeFile, n), schemaVersion).ok) return BackupFile(storeFile, n);
    return {};
}

}  // namespace marbo

#pragma once
#include <chrono>
#include <filesystem>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace marbo {

/// Why a database file could not be opened as a store.
enum class DatabaseOpenFailure {
    None,
    /// The file is not a database or its pages fail the quick check; only such a file may be moved
    /// aside.
    Corrupt,
    /// Anything else (locked, read-only, unknown layout, out of memory): the file must be left alone.
    Other,
};

/// A connection ready for the key-value layout with its statements prepared, or the reason there is
/// none. On success the caller owns the connection and the statements.
struct DatabaseOpenAttempt {
    sqlite3* db = nullptr;
    /// Value of key ?1, one row or none.
    sqlite3_stmt* select = nullptr;
    /// Stores value ?2 under key ?1, replacing any old value.
    sqlite3_stmt* upsert = nullptr;
    /// Removes key ?1.
    sqlite3_stmt* remove = nullptr;
    DatabaseOpenFailure failure = DatabaseOpenFailure::None;
    std::string error;
};

/// Opens `file` (or ":memory:") and checks, before changing anything in it, that it reads as a sound
/// database holding a key table this build understands (or none yet). Then switches it to
/// write-ahead logging with normal syncing and creates the key table when missing.
DatabaseOpenAttempt OpenKeyValueDatabase(const std::filesystem::path& file,
                                         std::chrono::milliseconds busyTimeout, int schemaVersion);

/// Renames an unreadable database `file` to "<file>.corrupt-<UTC time>" (with "-2", "-3"... if that
/// name is taken) and takes its write-ahead log and rollback journal along under the same new name,
/// so the pair can still be inspected together. Returns the new path, or empty with `error` set.
std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file, std::string& error);

}  // namespace marbo

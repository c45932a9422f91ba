#pragma once
#include <filesystem>
#include <string>

struct sqlite3;

namespace marbo {

/// How many copies of the store are kept beside it.
inline constexpr int kBackupsKept = 3;

/// The `n`th copy of a store file, 1 the newest: "<file>.backup-<n>".
std::filesystem::path BackupFile(const std::filesystem::path& storeFile, int n);

/// What a file holds when it is a save this build can read; else why it is not one. Reads only.
struct SaveFileCheck {
    bool ok = false;
    int keys = 0;
    std::string error;
};
SaveFileCheck CheckSaveFile(const std::filesystem::path& file, int schemaVersion);

/// Copies the database open on `source` to `target` through SQLite's backup interface. The copy is made
/// beside `target` and renamed over it, so `target` is always either what it was or the whole copy.
/// Empty on success, else the reason.
std::string CopyDatabase(sqlite3* source, const std::filesystem::path& target);

/// Drops the oldest backup of `storeFile`, moves the others one place back and writes a fresh copy of
/// `source` as the newest. Empty on success, else the reason.
std::string RotateBackups(sqlite3* source, const std::filesystem::path& storeFile);

/// The newest backup of `storeFile` that passes CheckSaveFile; empty when there is none.
std::filesystem::path NewestGoodBackup(const std::filesystem::path& storeFile, int schemaVersion);

}  // namespace marbo

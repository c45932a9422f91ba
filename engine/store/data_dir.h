#pragma once
#include <filesystem>

namespace marbo {

/// The directory the game keeps its saved data in unless the app is given `--data-dir`:
/// "$XDG_DATA_HOME/marbo", or "$HOME/.local/share/marbo" when XDG_DATA_HOME is unset, empty or not an
/// absolute path (such values are ignored), with the account's home directory standing in for a
/// HOME that is unset or not absolute. Empty when no home directory can be found.
std::filesystem::path DefaultDataDir();

/// The same rule applied to given values of XDG_DATA_HOME and HOME (null = unset); no fallback to
/// the account database.
std::filesystem::path DataDirFromEnvironment(const char* xdgDataHome, const char* home);

}  // namespace marbo

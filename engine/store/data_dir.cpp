/*
 * Finds the folder for saved data by trying XDG_DATA_HOME, then HOME, then the account database,
 * which is read only when HOME is unusable. An empty path means that none of them gave an absolute
 * directory.
 */
#include "engine/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace marbo {
namespace {

constexpr const char* kAppFolder = "marbo";

bool IsUsable(const char* value) {
    // An empty string fails as well, since its first character is the terminator.
    return value && value[0] == '/';
}

std::string AccountHome() {
    // getpwuid_r stores the strings that entry points to in this buffer, so the home path is
    // copied into the returned string before the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

}  // namespace

std::filesystem::path DataDirFromEnvironment(const char* xdgDataHome, const char* home) {
    if (IsUsable(xdgDataHome)) return std::filesystem::path(xdgDataHome) / kAppFolder;
    if (IsUsable(home)) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    return {};
}

std::filesystem::path DefaultDataDir() {
    const char* home = std::getenv("HOME");
    // Declared outside the branch because home may point into it until the call at the end.
    std::string accountHome;
    if (!IsUsable(home)) {
        accountHome = AccountHome();
        home = accountHome.c_str();
    }
    return DataDirFromEnvironment(std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace marbo

/*
 * Covers the static PlayerPrefs front and the choice of the data directory. PlayerPrefs forwards
 * its calls to the installed store, or to a memory store when none is installed, and that choice
 * is process-wide state, so the tests set it before they rely on it. The directory tests check the
 * pure function with given values first, then the one that reads the real environment.
 */
#include "engine/store/player_prefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/store/data_dir.h"
#include "engine/store/key_value_store.h"
#include "tests/unit/store/temp_dir.h"

namespace marbo {
namespace {

TEST(PlayerPrefs, WithNothingInstalledUsesAFreshableMemoryStore) {
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::InstallFreshMemoryStore();
    EXPECT_EQ(PlayerPrefs::Current().Path(), ":memory:");
    PlayerPrefs::SetInt("Diamond", 25);
    PlayerPrefs::SetString("PlayerSN", "Gold");
    EXPECT_EQ(PlayerPrefs::GetInt("Diamond"), 25);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerSN", "PlayerDefault"), "Gold");
    EXPECT_EQ(PlayerPrefs::GetString("Diamond", "typed"), "typed");
    PlayerPrefs::DeleteKey("PlayerSN");
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerSN"));

    // A second fresh store replaces the first, so what was written above is gone.
    PlayerPrefs::InstallFreshMemoryStore();
    EXPECT_FALSE(PlayerPrefs::HasKey("Diamond"));
}

TEST(PlayerPrefs, InstalledStoreReceivesEveryCallUntilItGoesAway) {
    testing::TempDir dir;
    PlayerPrefs::InstallFreshMemoryStore();
    // A marker: its absence after Install shows that reads go to the file store and do not fall
    // through to memory.
    PlayerPrefs::SetInt("inMemory", 1);
    {
        KeyValueStore::OpenResult opened = KeyValueStore::Open(dir.Path());
        ASSERT_TRUE(opened) << opened.error;
        PlayerPrefs::Install(opened.store.get());
        EXPECT_EQ(&PlayerPrefs::Current(), opened.store.get());
        EXPECT_FALSE(PlayerPrefs::HasKey("inMemory"));
        PlayerPrefs::SetInt("highscore1", 40);
        PlayerPrefs::SetString("username", "cube");
    }
    // The store was destroyed while installed: calls fall back instead of dangling.
    EXPECT_EQ(PlayerPrefs::Current().Path(), ":memory:");
    EXPECT_FALSE(PlayerPrefs::HasKey("highscore1"));

    // The values written through PlayerPrefs must be in the file itself, which a separate open
    // confirms.
    KeyValueStore::OpenResult reopened = KeyValueStore::Open(dir.Path());
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_EQ(reopened.store->GetInt("highscore1"), 40);
    EXPECT_EQ(reopened.store->GetString("username"), "cube");
    PlayerPrefs::Install(nullptr);
}

struct DataDirCase {
    // Null stands for an unset variable, which is told apart from one set to an empty string.
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

TEST(DataDir, FollowsXdgDataHomeThenHome) {
    // An absolute XDG_DATA_HOME wins, even without HOME. An unset, empty or relative one is passed
    // over for HOME with .local/share added, and with neither usable the result is an empty path.
    const DataDirCase cases[] = {
        {"/data", "/home/p", "/data/marbo"},
        {nullptr, "/home/p", "/home/p/.local/share/marbo"},
        {"", "/home/p", "/home/p/.local/share/marbo"},
        {"relative/dir", "/home/p", "/home/p/.local/share/marbo"},
        {"/data", nullptr, "/data/marbo"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const DataDirCase& c : cases) {
        EXPECT_EQ(DataDirFromEnvironment(c.xdgDataHome, c.home), std::filesystem::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST(DataDir, DefaultReadsTheEnvironment) {
    const char* oldXdg = getenv("XDG_DATA_HOME");
    // The value is copied because the pointer from getenv may no longer be valid after setenv or
    // unsetenv.
    const std::optional<std::string> saved = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/tmp/xdg-data/marbo"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(DefaultDataDir().empty()) << "HOME or the account's home directory stands in";
    // If the variable was unset at the start, the unsetenv above has already restored that state.
    if (saved) setenv("XDG_DATA_HOME", saved->c_str(), 1);
}

}  // namespace
}  // namespace marbo

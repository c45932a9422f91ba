#pragma once
#include <string>
#include <string_view>

namespace marbo {

class KeyValueStore;

/// The process-wide key-value store the game reads and writes through. The app installs the store it
/// opened; until it does (and in unit tests of game code) calls go to a built-in in-memory store with
/// the same semantics, so nothing needs a file.
class PlayerPrefs {
  public:
    /// Makes `store` the current store. Not owned: the caller keeps it alive while it is installed
    /// (a store that is destroyed uninstalls itself). Null returns to the in-memory store.
    static void Install(KeyValueStore* store);
    /// Replaces the built-in in-memory store with an empty one and makes it current; lets a test
    /// start from a fresh save.
    static void InstallFreshMemoryStore();
    /// The store calls go to now.
    static KeyValueStore& Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

  private:
    friend class KeyValueStore;
    /// Called by a store that is going away, so the current store never dangles.
    static void Forget(const KeyValueStore* store);
};

}  // namespace marbo

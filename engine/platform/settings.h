#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace marbo {

/// The app's settings: addresses, service codes and other values a build or a player may change without a
/// rebuild. The shipped file holds the defaults; a file of the same form in the data directory overrides
/// them key by key (objects merge, any other value replaces).
class Settings {
public:
    /// Loads the shipped defaults and, when the file exists, the override. Returns every problem found
    /// (an unreadable or malformed file is skipped whole).
    static std::vector<std::string> Load(const std::filesystem::path& defaults, const std::filesystem::path& overrides);
    /// Replaces every setting (tests).
    static void Set(nlohmann::json values);
    /// Merges `values` over the current settings (tests).
    static void Merge(const nlohmann::json& values);

    /// The value at a dotted path such as "leaderboard.webURL" (a number steps into a list); null when absent.
    static const nlohmann::json& Get(std::string_view path);
    static std::string GetString(std::string_view path, std::string_view fallback = "");
    static int GetInt(std::string_view path, int fallback = 0);
};

}  // namespace marbo

/*
 * Keeps one process-wide JSON tree of settings and looks values up in it by dotted path. Load
 * builds a new tree from the defaults, merges the overrides into it and then replaces the current
 * tree. The getters hand back the caller's fallback when a value is absent or of the wrong type.
 */
#include "engine/platform/settings.h"

#include <fstream>

namespace marbo {
namespace {

nlohmann::json& Values() {
    static nlohmann::json values = nlohmann::json::object();
    return values;
}

// Objects merge key by key at every depth; anything else, lists included, is replaced whole.
// {"a":{"x":1,"y":2}} merged with {"a":{"y":3}} gives {"a":{"x":1,"y":3}}.
void MergeInto(nlohmann::json& target, const nlohmann::json& source) {
    if (!target.is_object() || !source.is_object()) {
        target = source;
        return;
    }
    // Indexing the target creates a null for a new key; as null is not an object, the recursive
    // call then simply assigns the source value.
    for (auto it = source.begin(); it != source.end(); ++it) MergeInto(target[it.key()], it.value());
}

bool ReadFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is tested below.
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        error = path.string() + ": not a JSON object";
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> Settings::Load(const std::filesystem::path& defaults, const std::filesystem::path& overrides) {
    std::vector<std::string> problems;
    nlohmann::json values = nlohmann::json::object();
    std::string error;
    if (!ReadFile(defaults, values, error)) {
        problems.push_back(error);
        // A failed parse may have left a non-object here, so the overrides start from an empty
        // object.
        values = nlohmann::json::object();
    }
    std::error_code ec;
    // A missing override file is normal and is not reported; the error code form keeps the test
    // from throwing.
    if (!overrides.empty() && std::filesystem::exists(overrides, ec)) {
        nlohmann::json extra;
        if (ReadFile(overrides, extra, error)) MergeInto(values, extra);
        else problems.push_back(error);
    }
    Values() = std::move(values);
    return problems;
}

void Settings::Set(nlohmann::json values) {
    Values() = values.is_object() ? std::move(values) : nlohmann::json::object();
}

void Settings::Merge(const nlohmann::json& values) {
    MergeInto(Values(), values);
}

// The result refers into the live tree, so do not hold it across Load, Set or Merge. An empty path
// returns the whole tree.
const nlohmann::json& Settings::Get(std::string_view path) {
    static const nlohmann::json kNull;
    const nlohmann::json* node = &Values();
    while (!path.empty()) {
        const size_t dot = path.find('.');
        const std::string key(path.substr(0, dot));
        if (node->is_array()) {
            // A numeric step picks an element of a list: "leaderboard.boards.1.publicCode".
            size_t index = 0;
            for (char c : key) {
                if (c < '0' || c > '9') return kNull;
                // Builds the index digit by digit: "12" gives 1, then 1 * 10 + 2 = 12.
                index = index * 10 + static_cast<size_t>(c - '0');
            }
            if (key.empty() || index >= node->size()) return kNull;
            node = &(*node)[index];
        } else if (node->is_object()) {
            auto it = node->find(key);
            if (it == node->end()) return kNull;
            node = &*it;
        } else {
            return kNull;
        }
        // Drops the step just taken: "a.b.c" becomes "b.c", and the last step leaves an empty
        // path, which ends the loop.
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return *node;
}

std::string Settings::GetString(std::string_view path, std::string_view fallback) {
    const nlohmann::json& v = Get(path);
    return v.is_string() ? v.get<std::string>() : std::string(fallback);
}

int Settings::GetInt(std::string_view path, int fallback) {
    const nlohmann::json& v = Get(path);
    // A number written with a fraction, such as 2.5, gives the fallback rather than being rounded.
    return v.is_number_integer() ? v.get<int>() : fallback;
}

}  // namespace marbo

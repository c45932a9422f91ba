#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace marbo {

/// Reads and parses a JSON file; returns an error naming the file (and line and column for bad text).
std::string ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out);
/// Parses JSON text; `file` names it in the error.
std::string ParseJson(const std::string& text, const std::string& file, nlohmann::json& out);

}  // namespace marbo

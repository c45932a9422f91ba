#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace marbo {

/// Expands {"generate": name, ...} with the generator registered under that name; returns an error text.
std::string RunGenerator(const nlohmann::json& entry, nlohmann::json& objectsOut);

}  // namespace marbo

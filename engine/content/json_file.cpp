#include "engine/content/json_file.h"

#include <fstream>
#include <sstream>

namespace marbo {

std::string ParseJson(const std::string& text, const std::string& file, nlohmann::json& out) {
    try {
        out = nlohmann::json::parse(text);
        return {};
    } catch (const nlohmann::json::parse_error& e) {
        // The parser reports a byte offset; authors want a line and column.
        const size_t at = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
        int line = 1, column = 1;
        for (size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return file + ": malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column);
    }
}

std::string ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + ": cannot be read";
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJson(ss.str(), file.string(), out);
}

}  // namespace marbo

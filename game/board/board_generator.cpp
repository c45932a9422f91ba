/*
 * Expands one "Board" entry into a parent object with a child tile for each cell other than ".".
 * ExpandBoard checks the entry, walks its rows and lets ReadCell split each token into height and
 * template, then lays the extras from "cells" over the child. Errors travel back as text, with an
 * empty string for success, and out is touched only after the whole board has passed.
 */
#include "game/board/board_generator.h"

#include <cctype>
#include <sstream>

#include "engine/content/content.h"

namespace marbo::game {
namespace {

// Splits a token where stof stops reading: "0.6g" gives height 0.6 and kind "g", while "0" keeps
// defaultTile. The kind is all the text after the number, so it may be longer than one letter.
std::string ReadCell(const std::string& token, const nlohmann::json& kinds, const std::string& defaultTile,
                     float& height, std::string& prefab) {
    size_t end = 0;
    try {
        height = std::stof(token, &end);
    } catch (...) {
        // Reached both when no number leads the token and when the number does not fit a float.
        return "cell \"" + token + "\" is neither \".\" nor a height";
    }
    prefab = defaultTile;
    const std::string kind = token.substr(end);
    if (kind.empty()) return {};
    if (!kinds.is_object() || !kinds.contains(kind) || !kinds[kind].is_string())
        return "cell \"" + token + "\": no kind \"" + kind + "\" in \"kinds\"";
    prefab = kinds[kind].get<std::string>();
    return {};
}

std::string ExpandBoard(const nlohmann::json& e, nlohmann::json& out) {
    for (const auto& [key, v] : e.items())
        if (key != "generate" && key != "name" && key != "origin" && key != "thickness" && key != "tile" &&
            key != "kinds" && key != "rows" && key != "cells")
            return "unknown key \"" + key + "\"";
    if (!e.contains("rows") || !e["rows"].is_array()) return "\"rows\" must be a list of strings";
    const float thickness = e.value("thickness", 0.4f);
    const std::string tile = e.value("tile", std::string("Tile"));
    nlohmann::json origin = e.value("origin", nlohmann::json::array({0, 0, 0}));
    const nlohmann::json kinds = e.value("kinds", nlohmann::json::object());
    const nlohmann::json cells = e.value("cells", nlohmann::json::object());
    if (!cells.is_object()) return "\"cells\" must be an object of \"column,row\" keys";
    size_t cellsUsed = 0;
    nlohmann::json children = nlohmann::json::array();
    for (size_t r = 0; r < e["rows"].size(); ++r) {
        if (!e["rows"][r].is_string()) return "row " + std::to_string(r) + " must be a string";
        std::istringstream row(e["rows"][r].get<std::string>());
        std::string token;
        // The column counts every token, "." included, so "0 . 0" puts tiles in columns 0 and 2.
        // Extra blanks change nothing, and rows may differ in length.
        for (int c = 0; row >> token; ++c) {
            if (token == ".") continue;
            float height = 0;
            std::string prefab;
            if (std::string err = ReadCell(token, kinds, tile, height, prefab); !err.empty())
                return "row " + std::to_string(r) + ", " + err;
            // A cell gives the top face but the position is the tile's centre, hence the half
            // thickness: height 0.6 with thickness 0.4 gives y = 0.4.
            nlohmann::json child = {{"prefab", prefab},
                                    {"name", "Tile (" + std::to_string(c) + "," + std::to_string(r) + ")"},
                                    {"position", {c, height - thickness * 0.5f, static_cast<int>(r)}},
                                    {"scale", {1, thickness, 1}}};
            const std::string key = std::to_string(c) + "," + std::to_string(r);
            if (cells.contains(key)) {
                const nlohmann::json& extra = cells[key];
                if (!extra.is_object()) return "cell \"" + key + "\" in \"cells\" must be an object";
                for (const auto& [k, v] : extra.items()) {
                    // These three come from the rows and are refused here. Other keys overwrite,
                    // so a "name" replaces the generated one.
                    if (k == "prefab" || k == "position" || k == "scale")
                        return "cell \"" + key + "\" in \"cells\" may not set \"" + k + "\"";
                    child[k] = v;
                }
                ++cellsUsed;
            }
            children.push_back(child);
        }
    }
    // Each entry that met a tile was counted once. A lower count means a key that points at a ".",
    // lies outside the rows or is spelled differently, such as "3, 1" with a blank.
    if (cellsUsed != cells.size()) return "\"cells\" names a cell that has no tile";
    // The origin goes on the parent alone; the children keep plain column and row positions
    // relative to it.
    out.push_back({{"name", e.value("name", std::string("Board"))}, {"position", origin}, {"children", children}});
    return {};
}

}  // namespace

void RegisterBoardGenerator() { Content::RegisterGenerator("Board", ExpandBoard); }

}  // namespace marbo::game

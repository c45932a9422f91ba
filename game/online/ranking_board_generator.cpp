/*
 * Turns one compact board entry of a scene into a full object with its rows written out.
 * ExpandRankingBoard checks the entry, works on a copy of it, finds the list object through
 * FindChild and adds the rows there. The text paths gathered on the way go into the display
 * component. An empty returned string means success; any other string is the error, and then
 * nothing has been appended to `out`.
 */
#include "game/online/ranking_board_generator.h"

#include <string>

#include "engine/content/content.h"

namespace marbo::game {
namespace {

/// The child entry at a slash-separated path below `object`, or nullptr.
nlohmann::json* FindChild(nlohmann::json& object, const std::string& path) {
    // Goes down one name per turn: for "List/Viewport/Content" it finds List, then Viewport inside
    // it, then Content inside that.
    nlohmann::json* node = &object;
    size_t at = 0;
    while (at <= path.size()) {
        const size_t slash = path.find('/', at);
        const std::string name = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        if (!node->contains("children") || !(*node)["children"].is_array()) return nullptr;
        nlohmann::json* next = nullptr;
        // The search does not stop at a match, so among siblings of the same name the last one
        // wins.
        for (nlohmann::json& c : (*node)["children"])
            if (c.is_object() && c.value("name", "") == name) next = &c;
        if (!next) return nullptr;
        node = next;
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    return node;
}

std::string ExpandRankingBoard(const nlohmann::json& e, nlohmann::json& out) {
    static const char* kKeys[] = {"generate", "name", "path", "rowTemplate", "rows", "rowHeight", "rowsParent",
                                  "components", "children", "active"};
    // Unknown keys are refused, so a misspelt "rowHeight" is reported instead of quietly leaving
    // the default of 64 in use.
    for (const auto& [key, v] : e.items()) {
        bool known = false;
        for (const char* k : kKeys) known = known || key == k;
        if (!known) return "unknown key \"" + key + "\"";
    }
    for (const char* k : {"name", "path", "rowTemplate", "rowsParent"})
        if (!e.contains(k) || !e[k].is_string()) return std::string("\"") + k + "\" must be a string";
    if (!e.contains("rows") || !e["rows"].is_number_integer() || e["rows"].get<int>() < 1)
        return "\"rows\" must be a positive whole number";
    const int rows = e["rows"].get<int>();
    const float rowHeight = e.value("rowHeight", 64.f);
    // The keys that steer the expansion come off the copy; name, components, children and active
    // stay as the object's own.
    nlohmann::json board = e;
    board.erase("generate");
    for (const char* k : {"path", "rowTemplate", "rows", "rowHeight", "rowsParent"}) board.erase(k);

    // `display` and `parent` point into `board`, so its component and child lists must not be
    // replaced or grown until both have been filled in.
    nlohmann::json* display = nullptr;
    if (board.contains("components") && board["components"].is_array())
        for (nlohmann::json& c : board["components"])
            if (c.is_object() && c.value("type", "").rfind("DisplayHighscores", 0) == 0) display = &c;
    if (!display) return "no DisplayHighscores component among \"components\"";
    const std::string parentPath = e["rowsParent"].get<std::string>();
    nlohmann::json* parent = FindChild(board, parentPath);
    if (!parent) return "no child \"" + parentPath + "\" for the rows";

    // With the path "Menu/rankpage/Board1" the first name text becomes
    // "Menu/rankpage/Board1/List/Viewport/Content/Row1/Name".
    const std::string base = e["path"].get<std::string>() + "/" + parentPath + "/";
    nlohmann::json names = nlohmann::json::array();
    nlohmann::json scores = nlohmann::json::array();
    nlohmann::json& children = (*parent)["children"];
    if (!children.is_array()) children = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) {
        const std::string row = "Row" + std::to_string(i + 1);
        // Rows step downwards: at height 64, Row1 sits at 0, Row2 at -64 and Row50 at -3136, which
        // makes the content 3200 high.
        children.push_back({{"prefab", e["rowTemplate"]},
                            {"name", row},
                            {"components",
                             {{{"type", "RectTransform"}, {"anchoredPosition", {0, -rowHeight * static_cast<float>(i)}}}}}});
        names.push_back(base + row + "/Name");
        scores.push_back(base + row + "/Score");
    }
    (*display)["highscoreNames"] = names;
    (*display)["highscoreScores"] = scores;
    // The list's content holds every row, so the scroll view can reach the last one.
    if (parent->contains("components"))
        for (nlohmann::json& c : (*parent)["components"])
            if (c.value("type", "") == "RectTransform" && c.contains("sizeDelta") && c["sizeDelta"].is_array() &&
                c["sizeDelta"].size() == 2)
                c["sizeDelta"][1] = rowHeight * static_cast<float>(rows);
    out.push_back(board);
    return {};
}

}  // namespace

void RegisterRankingBoardGenerator() {
    Content::RegisterGenerator("RankingBoard", ExpandRankingBoard);
}

}  // namespace marbo::game

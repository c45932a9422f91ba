#include "tools/level_solver/level_board.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace marbo::solver {

namespace {

using nlohmann::json;

// Prefabs of the level run and its display: they hold no board parts.
const std::set<std::string> kFrameworkPrefabs = {"Wallet", "LevelCommon", "LevelRun", "LevelHud", "MainCamera"};

// Components that draw, sound or decorate and never change where the cube may go.
const std::set<std::string> kHarmless = {
    "MeshRenderer", "SpriteRenderer", "TrailRenderer", "ParticleSystem", "Light", "AudioSource", "Animator",
    "BackgroundMusic", "Camera", "CameraFollow", "LightOfEachLvl", "groundShineChange", "groundShineChangeStart",
    "wallSgineChange", "ShinePow", "Rotate", "moveAdam", "GooyScript", "TargetFrame", "ChangeMenuShineColor"};

std::optional<json> ReadJson(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        error = path.string() + ": " + e.what();
        return std::nullopt;
    }
}

Cell CellAt(const json& position) {
    return {static_cast<int>(std::lround(position.at(0).get<double>())),
            static_cast<int>(std::lround(position.at(2).get<double>()))};
}

const json* ComponentOf(const json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

class Reader {
  public:
    explicit Reader(std::filesystem::path contentDir) : m_dir(std::move(contentDir)) {}

    BoardRead Read(const std::string& scene) {
        BoardRead out;
        std::string error;
        std::optional<json> file = ReadJson(m_dir / "scenes" / (scene + ".json"), error);
        if (!file) return {std::nullopt, error, ""};
        Board board;
        board.scene = scene;
        try {
            const json& objects = file->at("objects");
            // The end's sensor names the board whose tiles it switches on.
            std::map<std::string, int> gatedBoards;
            for (const json& o : objects)
                if (o.value("prefab", "") == "PipeEnd")
                    if (const json* end = ComponentOf(o, "EndCubeNoEneji"); end && end->contains("EndCubeSensor")) {
                        board.gates.push_back({Gate::Kind::EndPowered, {}});
                        gatedBoards[(*end)["EndCubeSensor"].get<std::string>()] = int(board.gates.size()) - 1;
                    }
            // General plates wired through a board's "cells" name the bridge they raise.
            std::map<std::string, int> raisedBy;
            for (const json& o : objects) {
                if (o.value("generate", "") != "Board" || !o.contains("cells")) continue;
                const json origin = o.value("origin", json::array({0, 0, 0}));
                for (const auto& [key, cell] : o["cells"].items()) {
                    const json* plate = ComponentOf(cell, "cubeNoCenterButtonTop");
                    if (!plate || cell["components"].size() != 1 || cell.contains("children"))
                        return {std::nullopt, "", name(o) + " cell " + key + " (parts of its own)"};
                    if (plate->value("onAndOff", false)) return {std::nullopt, "", name(o) + " cell " + key + " (toggle plate)"};
                    const std::string target = plate->value("animatorAfterClick", "");
                    if (target.empty()) continue;
                    const size_t comma = key.find(',');
                    const Cell at{static_cast<int>(std::lround(origin.at(0).get<double>())) + std::stoi(key.substr(0, comma)),
                                  static_cast<int>(std::lround(origin.at(2).get<double>())) + std::stoi(key.substr(comma + 1))};
                    AddPlate(board, raisedBy, target, at, plate->value("backable", false));
                }
            }
            bool hasStart = false, hasFinish = false;
            for (const json& o : objects) {
                if (o.value("generate", "") == "Board") {
                    const std::string name = o.value("name", "Board");
                    auto gate = gatedBoards.find(name);
                    if (std::string e = ReadTiles(o, gate == gatedBoards.end() ? -1 : gate->second, board); !e.empty())
                        return {std::nullopt, scene + ": " + e, ""};
                    if (!m_skipped.empty()) return {std::nullopt, "", m_skipped};
                    continue;
                }
                const std::string prefab = o.value("prefab", "");
                if (kFrameworkPrefabs.count(prefab)) continue;
                if (prefab == "Player") {
                    board.start = CellAt(o.at("position"));
                    hasStart = true;
                } else if (prefab == "Diamond") {
                    board.diamonds.push_back(CellAt(o.at("position")));
                } else if (prefab == "Finish") {
                    board.finish = CellAt(o.at("position"));
                    hasFinish = true;
                } else if (prefab == "Block") {
                    board.blocks.push_back(CellAt(o.at("position")));
                    if (const json* b = ComponentOf(o, "MovableCubeScript")) board.blocksCanJump = b->value("canJump", false);
                } else if (prefab == "PipePiece") {
                    board.pipes.push_back(CellAt(o.at("position")));
                } else if (prefab == "PipeSource") {
                    board.source = CellAt(o.at("position"));
                } else if (prefab == "PipeEnd") {
                    board.end = CellAt(o.at("position"));
                } else if (auto raised = raisedBy.find(o.value("name", "")); raised != raisedBy.end()) {
                    if (std::string part = ReadRaisedTiles(o, raised->second, board, raisedBy); !part.empty())
                        return {std::nullopt, "", part};
                } else if (std::string part = UnmodelledPart(o); !part.empty()) {
                    return {std::nullopt, "", part};
                }
            }
            if (!hasStart || !hasFinish) return {std::nullopt, scene + ": no cube or no finish", ""};
        } catch (const json::exception& e) {
            return {std::nullopt, scene + ": " + e.what(), ""};
        }
        for (const auto& [what, cell] : {std::pair{"the cube's start", board.start}, std::pair{"the finish", board.finish}})
            if (!board.tiles.count(cell))
                return {std::nullopt, scene + ": " + what + " (" + std::to_string(cell.first) + "," +
                                          std::to_string(cell.second) + ") is on no tile",
                        ""};
        out.board = std::move(board);
        return out;
    }

  private:
    static std::string name(const json& o) { return o.value("name", std::string("Board")); }

    static void AddPlate(Board& board, std::map<std::string, int>& raisedBy, const std::string& target, Cell at,
                         bool backable) {
        auto it = raisedBy.find(target);
        if (it == raisedBy.end()) {
            board.gates.push_back({backable ? Gate::Kind::PlateHeld : Gate::Kind::PlateLatched, {}});
            it = raisedBy.emplace(target, int(board.gates.size()) - 1).first;
        }
        board.gates[static_cast<size_t>(it->second)].plates.push_back(at);
    }

    /// The tiles of a bridge a plate raises: its animator must be "BridgeRise", its "Tiles" child holds tile
    /// copies (plates among them may hold the same bridge); anything else on it must only be drawn.
    std::string ReadRaisedTiles(const json& o, int gate, Board& board, std::map<std::string, int>& raisedBy) {
        const json* animator = ComponentOf(o, "Animator");
        if (!animator || animator->value("controller", "") != "BridgeRise" || o.value("components", json::array()).size() != 1)
            return name(o) + " (a raised object the model does not know)";
        for (const json& child : o.value("children", json::array())) {
            if (child.value("name", "") != "Tiles") {
                if (std::string part = UnmodelledPart(child); !part.empty()) return part;
                continue;
            }
            for (const json& t : child.value("children", json::array())) {
                const std::string prefab = t.value("prefab", "");
                const TemplateInfo& info = Template(prefab);
                if (!info.error.empty() || !info.unmodelled.empty()) return prefab + " in " + name(o);
                const json scale = t.value("scale", json::array({1, 2, 1}));
                Tile tile;
                tile.thickness = scale.at(1).get<float>();
                tile.top = t.at("position").at(1).get<float>() + tile.thickness * 0.5f;
                tile.landable = info.landable;
                tile.pipeBed = info.tag == "ZaminCheckEmpty";
                tile.gate = gate;
                const Cell at = CellAt(t.at("position"));
                board.tiles[at] = tile;
                if (const json* plate = ComponentOf(t, "cubeNoCenterButtonTop"))
                    if (plate->value("animatorAfterClick", "") == name(o))
                        AddPlate(board, raisedBy, name(o), at, plate->value("backable", false));
            }
        }
        return {};
    }

    std::string ReadTiles(const json& e, int gate, Board& board) {
        const json origin = e.value("origin", json::array({0, 0, 0}));
        const float thickness = e.value("thickness", 0.4f);
        const json kinds = e.value("kinds", json::object());
        const std::string defaultTile = e.value("tile", std::string("Tile"));
        for (size_t r = 0; r < e.at("rows").size(); ++r) {
            std::istringstream row(e["rows"][r].get<std::string>());
            std::string token;
            for (int c = 0; row >> token; ++c) {
                if (token == ".") continue;
                size_t used = 0;
                float height = 0;
                try {
                    height = std::stof(token, &used);
                } catch (...) {
                    return "row " + std::to_string(r) + ": cell \"" + token + "\" is no height";
                }
                const std::string kind = token.substr(used);
                const std::string prefab = kind.empty() ? defaultTile : kinds.value(kind, defaultTile);
                const TemplateInfo& info = Template(prefab);
                if (!info.error.empty()) return info.error;
                if (!info.unmodelled.empty()) {
                    m_skipped = info.unmodelled;
                    return {};
                }
                Tile tile;
                tile.top = origin.at(1).get<float>() + height;
                tile.thickness = thickness;
                tile.landable = info.landable;
                tile.pipeBed = info.tag == "ZaminCheckEmpty";
                tile.gate = gate;
                const Cell cell{static_cast<int>(std::lround(origin.at(0).get<double>())) + c,
                                static_cast<int>(std::lround(origin.at(2).get<double>())) + int(r)};
                board.tiles[cell] = tile;
            }
        }
        return {};
    }

    struct TemplateInfo {
        bool landable = false;
        std::string tag;
        std::string error;
        std::string unmodelled;  // a part of the tile the model does not know
    };

    const TemplateInfo& Template(const std::string& name) {
        auto it = m_templates.find(name);
        if (it != m_templates.end()) return it->second;
        TemplateInfo info;
        if (std::optional<json> t = ReadJson(m_dir / "prefabs" / (name + ".json"), info.error)) {
            info.landable = ComponentOf(*t, "Platforms") != nullptr;
            info.tag = t->value("tag", "");
            // A plain tile: a box, its occupancy flag or pipe-bed flag, and drawn parts.
            static const std::set<std::string> kTileParts = {"BoxCollider", "Platforms", "CanGoInOrNot", "MeshRenderer"};
            // The general plate: its look animates, what it raises comes from the board's "cells".
            static const std::set<std::string> kPlateParts = {"BoxCollider", "Platforms", "MeshRenderer", "Animator",
                                                              "cubeNoCenterButtonTop"};
            const bool plate = info.tag == "cubeNoCenterButtonTop";
            for (const json& c : t->value("components", json::array()))
                if (!(plate ? kPlateParts : kTileParts).count(c.value("type", "")))
                    info.unmodelled = name + " (" + c.value("type", "") + ")";
            if (info.unmodelled.empty() && t->contains("children"))
                for (const json& child : (*t)["children"])
                    if (std::string part = UnmodelledPart(child); !part.empty()) info.unmodelled = name + ": " + part;
        }
        return m_templates[name] = info;
    }

    /// The first part of an object (or of the template it copies) that the model does not know, or "".
    std::string UnmodelledPart(const json& o) {
        const std::string prefab = o.value("prefab", "");
        if (!prefab.empty()) {
            std::string error;
            std::optional<json> t = ReadJson(m_dir / "prefabs" / (prefab + ".json"), error);
            if (!t) return "template " + prefab;
            if (std::string part = UnmodelledPart(*t); !part.empty()) return part;
        }
        if (o.contains("components"))
            for (const json& c : o["components"]) {
                const std::string type = c.value("type", "");
                if (kHarmless.count(type)) continue;
                if ((type == "BoxCollider" || type == "SphereCollider") && c.value("isTrigger", false)) continue;
                if (type.empty() && !prefab.empty()) continue;  // an override of the template's own
                return o.value("name", prefab) + " (" + type + ")";
            }
        if (o.contains("children"))
            for (const json& child : o["children"])
                if (std::string part = UnmodelledPart(child); !part.empty()) return part;
        return {};
    }

    std::filesystem::path m_dir;
    std::map<std::string, TemplateInfo> m_templates;
    std::string m_skipped;
};

}  // namespace

BoardRead ReadBoard(const std::filesystem::path& contentDir, const std::string& scene) {
    return Reader(contentDir).Read(scene);
}

}  // namespace marbo::solver

/*
 * Turns a scene's JSON description into the flat board the solver works on, or else reports an
 * error or a component it cannot model. The passes depend on each other: entries and templates
 * expand into a tree of nodes, the tree is numbered into objects with their animators, switched
 * objects are marked, tiles and parts are collected, and last the parts are tied together. Tiles,
 * parts and effects refer to objects, animators and each other by index into the board's vectors,
 * with -1 for nothing. Problems met while collecting are stored and judged at the end, so the walk
 * carries on past them.
 */
#include "tools/level_solver/level_board.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace marbo::solver {

// The index is what conditions and effects store instead of the name, and it is also the bit
// position of the parameter in Controller::defaults. With duplicate names the first one wins.
int Controller::Parameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i] == name) return int(i);
    return -1;
}

namespace {

using nlohmann::json;

// Prefabs of the level run and its display: they hold no board parts.
const std::set<std::string> kFrameworkPrefabs = {"Wallet", "LevelCommon", "LevelRun", "LevelHud",
                                                 "MainCamera"};

// Components that draw, sound, decorate or only show a number, and never change where the cube may go.
const std::set<std::string> kHarmless = {
    "MeshRenderer",
    // Talk, help and tutorial screens: they pause input, never the board.
    "Canvas", "RectTransform", "Image", "Text", "Button", "LocalizedText", "AutoType",
    "PlayerLevelTalkManager", "ColiderObjectForTalk", "EnableHelpLvl1", "helpLvl1", "SensorBigLightLvl1",
    "playerColidCheckLevel1", "WifeColider", "WifesFly", "SpriteRenderer", "TrailRenderer", "ParticleSystem",
    "Light", "AudioSource", "BackgroundMusic", "Camera", "CameraFollow", "LightOfEachLvl",
    "groundShineChange", "groundShineChangeStart", "wallSgineChange", "ShinePow", "Rotate", "moveAdam",
    "GooyScript", "TargetFrame", "ChangeMenuShineColor", "Platforms", "CanGoInOrNot", "lvl19", "CubeNoTrap",
    "NumberMonitor", "buttomlvl4", "Animator", "BoxCollider", "SphereCollider"};

// Reports a missing file and malformed JSON the same way, through `error` and an empty result, so
// a caller that may go on without the file can ignore the text. An unreadable value inside valid
// JSON shows up later, as a json::exception caught in Read.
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

struct Vec {
    double x = 0, y = 0, z = 0;
};

// A missing or short array gives the fallback, and entries past the third are ignored. An entry
// that is no number throws a json::exception, which ends the read with an error.
Vec VecOf(const json& v, Vec fallback) {
    if (!v.is_array() || v.size() < 3) return fallback;
    return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
}

/// An object entry with its template copied in: the scene's fields over the template's.
struct Node {
    std::string name, prefab, tag;
    Vec position, scale{1, 1, 1};
    // The state at the start. Needs turns a false here into a presence condition even when nothing
    // ever switches the object.
    bool active = true;
    json components = json::array();
    // Children are held by value, so a growing vector moves them. The tree has to be complete
    // before MakeObjects stores addresses of its nodes.
    std::vector<Node> children;
};

// Apply merges components of equal type, so a node holds at most one per type and the first match
// is the sole one. The pointer leads into the node and lasts as long as its component list is left
// unchanged.
const json* ComponentOf(const Node& n, const std::string& type) {
    for (const json& c : n.components)
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Columns come from x and rows from z, while the height y is dropped. std::lround takes halves
// away from zero: 2.4 gives 2, 0.5 gives 1 and -0.5 gives -1.
Cell CellOf(const Vec& v) {
    return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.z))};
}

// Reads one scene and is then used up: the board is moved out at the end, and the maps, lists and
// error strings are not cleared for a second run.
class Reader {
  public:
    explicit Reader(std::filesystem::path contentDir) : m_dir(std::move(contentDir)) {}

    // Ends in one of three ways: a board, an error text, or the name of something the solver
    // cannot model. An error outranks the last, because a board that was read wrongly says nothing
    // reliable about what it contains.
    BoardRead Read(const std::string& scene) {
        std::string error;
        std::optional<json> file = ReadJson(m_dir / "scenes" / (scene + ".json"), error);
        if (!file) return {std::nullopt, error, ""};
        m_board.scene = scene;
        try {
            // m_nodes and m_indexOf keep addresses into this tree, so it must neither grow nor be
            // destroyed before Link has run.
            std::vector<Node> roots;
            for (const json& o : file->at("objects"))
                if (!Expand(o, roots)) return {std::nullopt, scene + ": " + m_error, ""};
            // The controllers have to be loaded before MakeObjects, which looks them up by name
            // for each Animator it meets.
            LoadControllers();
            // The end's sensor names the board whose tiles it switches on.
            for (const Node& n : roots)
                if (n.prefab == "PipeEnd")
                    if (const json* end = ComponentOf(n, "EndCubeNoEneji");
                        end && end->contains("EndCubeSensor")) {
                        m_board.gates.push_back({});
                        // The key is a root object's name. Visit looks it up as it enters each
                        // root and hands the gate index down to the children, so the map must be
                        // filled before the walk starts.
                        m_gatedBy[(*end)["EndCubeSensor"].get<std::string>()] = int(m_board.gates.size()) - 1;
                    }
            for (const Node& n : roots) MakeObjects(n, -1, "");
            // Must come before Visit, because AddTile works out a tile's conditions at once and
            // would miss an object whose switching part is read later in the walk.
            for (const Node* n : m_nodes) MarkSwitched(*n);
            for (const Node& n : roots) Visit(n, -1, {}, {1, 1, 1}, -1);
            if (m_error.empty()) Link();
        } catch (const json::exception& e) {
            return {std::nullopt, scene + ": " + e.what(), ""};
        }
        if (!m_error.empty()) return {std::nullopt, scene + ": " + m_error, ""};
        // An unknown component is the more telling reason, so the name of a plain moving body is
        // used just when there is no other.
        if (m_skipped.empty()) m_skipped = m_skippedBody;
        if (!m_skipped.empty()) return {std::nullopt, "", m_skipped};
        if (!m_hasStart || !m_hasFinish) return {std::nullopt, scene + ": no cube or no finish", ""};
        for (const auto& [what, cell] :
             {std::pair{"the cube's start", m_board.start}, std::pair{"the finish", m_board.finish}})
            if (!m_board.tiles.count(cell))
                return {std::nullopt,
                        scene + ": " + what + " (" + std::to_string(cell.first) + "," +
                            std::to_string(cell.second) + ") is on no tile",
                        ""};
        return {std::move(m_board), "", ""};
    }

  private:
    // ---- scene entries and templates ----

    std::optional<json> Template(const std::string& name) {
        auto it = m_templates.find(name);
        if (it == m_templates.end()) {
            std::string error;
            it = m_templates.emplace(name, ReadJson(m_dir / "prefabs" / (name + ".json"), error)).first;
        }
        return it->second;
    }

    /// The scene entry's fields over `n` (a template copy or a fresh node).
    bool Apply(Node& n, const json& e) {
        if (e.contains("name")) n.name = e["name"].get<std::string>();
        if (e.contains("tag")) n.tag = e["tag"].get<std::string>();
        if (e.contains("active")) n.active = e["active"].get<bool>();
        if (e.contains("position")) n.position = VecOf(e["position"], n.position);
        if (e.contains("scale")) n.scale = VecOf(e["scale"], n.scale);
        for (const json& c : e.value("components", json::array())) {
            bool merged = false;
            for (json& have : n.components)
                if (have.value("type", "") == c.value("type", "")) {
                    // A shallow merge: a template's {"type":"A","x":1,"y":2} under a scene's
                    // {"type":"A","x":3} leaves x 3 and y 2. A nested object or array is replaced
                    // whole.
                    have.update(c);
                    merged = true;
                    break;
                }
            if (!merged) n.components.push_back(c);
        }
        for (const json& child : e.value("children", json::array())) {
            // An override changes the first child of that name in place, recursively. Other
            // entries are expanded and appended as new children. An override that finds no child
            // is an error, so a renamed template child does not silently lose its scene settings.
            if (child.contains("override")) {
                const std::string name = child["override"].get<std::string>();
                bool found = false;
                for (Node& c : n.children)
                    if (c.name == name && (found = true)) {
                        if (!Apply(c, child)) return false;
                        break;
                    }
                if (!found) return Fail("no child \"" + name + "\" to override in " + n.name);
                continue;
            }
            if (!Expand(child, n.children)) return false;
        }
        return true;
    }

    // Appends what an entry stands for to `out`: nothing for framework entries, several nodes for
    // an included part, otherwise one. A false return means that Fail has already stored the
    // reason.
    bool Expand(const json& e, std::vector<Node>& out) {
        if (e.contains("include")) {
            const std::string part = e["include"].get<std::string>();
            if (part == "LevelFrame") return true;  // the level run, wallet, music and display
            std::string error;
            std::optional<json> p = ReadJson(m_dir / "parts" / (part + ".json"), error);
            if (!p) return Fail(error);
            // A part's objects land directly in `out`, with no node of their own around them, so
            // their paths and positions are the same as if they were written in place of the
            // include.
            for (const json& o : p->value("objects", json::array()))
                if (!Expand(o, out)) return false;
            return true;
        }
        if (e.value("generate", "") == "Board") return ExpandBoard(e, out);
        Node n;
        if (e.contains("prefab")) {
            n.prefab = e["prefab"].get<std::string>();
            if (kFrameworkPrefabs.count(n.prefab)) return true;
            // The cube, diamonds, finish, blocks and pipe pieces are known by their template's name.
            static const std::set<std::string> kKnown = {"Player",    "Diamond",    "Finish", "Block",
                                                         "PipePiece", "PipeSource", "PipeEnd"};
            // A template that cannot be parsed arrives here just like an absent one. For the names
            // in kKnown the scene entry alone is then enough, since Visit goes by the prefab name.
            std::optional<json> t = Template(n.prefab);
            if (!t && !kKnown.count(n.prefab)) return Fail("no template " + n.prefab);
            if (t) {
                json body = *t;
                // Drops the place stored in the template, so an entry without a position of its
                // own sits at its parent's origin. The positions of the template's children stay.
                body.erase("position");
                if (!Apply(n, body)) return false;
            }
        }
        if (!Apply(n, e)) return false;
        out.push_back(std::move(n));
        return true;
    }

    /// The board generator's tiles: "Tile (column,row)" below an object at the origin, each a copy of its
    /// kind's template, with the cell's extra components.
    bool ExpandBoard(const json& e, std::vector<Node>& out) {
        Node board;
        board.name = e.value("name", std::string("Board"));
        board.position = VecOf(e.value("origin", json::array({0, 0, 0})), {});
        const float thickness = e.value("thickness", 0.4f);
        const json kinds = e.value("kinds", json::object());
        const json cells = e.value("cells", json::object());
        const std::string defaultTile = e.value("tile", std::string("Tile"));
        for (size_t r = 0; r < e.at("rows").size(); ++r) {
            std::istringstream row(e["rows"][r].get<std::string>());
            std::string token;
            // The column is counted per token, so a "." still takes up its place: in "0 . 1" the
            // last tile is in column 2.
            for (int c = 0; row >> token; ++c) {
                if (token == ".") continue;
                size_t used = 0;
                float height = 0;
                try {
                    // std::stof stops at the first character that cannot belong to a number, and
                    // the rest names the kind: "0.5g" is height 0.5 of kind "g". A rest such as
                    // "e2" would be taken as an exponent. A token with no leading number throws
                    // and is reported with its row.
                    height = std::stof(token, &used);
                } catch (...) {
                    return Fail("row " + std::to_string(r) + ": cell \"" + token + "\" is no height");
                }
                const std::string kind = token.substr(used);
                // The height is that of the tile's top face, so the centre lies half a thickness
                // lower: height 1 with thickness 0.4 gives y 0.8. For a unit box AddTile gets back
                // 0.8 + 0.4 * 0.5 = 1. A kind not listed uses the default tile.
                json tile = {{"prefab", kind.empty() ? defaultTile : kinds.value(kind, defaultTile)},
                             {"name", "Tile (" + std::to_string(c) + "," + std::to_string(r) + ")"},
                             {"position", {c, height - thickness * 0.5f, static_cast<int>(r)}},
                             {"scale", {1, thickness, 1}}};
                const std::string key = std::to_string(c) + "," + std::to_string(r);
                // Keys are "column,row", the same order as in the tile's name. The update replaces
                // whole top-level fields, so a cell may also change the prefab, name, position or
                // scale set above.
                if (cells.contains(key)) tile.update(cells[key]);
                if (!Expand(tile, board.children)) return false;
            }
        }
        out.push_back(std::move(board));
        return true;
    }

    // ---- animator controllers ----

    void LoadControllers() {
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(m_dir / "assets" / "anim", ec)) {
            std::string error;
            std::optional<json> file = ReadJson(f.path(), error);
            if (!file) continue;
            for (const json& a : file->value("assets", json::array()))
                if (a.value("type", "") == "AnimatorController") m_controllerData[a.value("name", "")] = a;
        }
    }

    // Builds a controller the first time its name is asked for and returns the same index
    // afterwards, so animators with the same controller share one entry in the board.
    int ControllerIndex(const std::string& name) {
        if (auto it = m_controllerIndex.find(name); it != m_controllerIndex.end()) return it->second;
        auto data = m_controllerData.find(name);
        if (data == m_controllerData.end())
            return -1;  // not a state machine of this folder: it moves no tiles
        const json& a = data->second;
        Controller c;
        for (const json& p : a.value("parameters", json::array())) {
            // Bit i holds the default of parameter i, so the shift must be taken before the name
            // is appended. With defaults false, true, true the mask is 2 + 4 = 6.
            if (p.value("default", false) == true) c.defaults |= 1u << c.parameters.size();
            c.parameters.push_back(p.value("name", ""));
        }
        std::map<std::string, int> states;
        // States with an exit-time transition that has no conditions are left without any input.
        // They have to be collected before the states are read, because that decides which key of
        // a clip counts.
        std::set<std::string> passing;
        for (const json& t : a.value("transitions", json::array()))
            if (t.contains("exitTime") && t.value("conditions", json::array()).empty())
                passing.insert(t.value("from", ""));
        for (const json& s : a.value("states", json::array())) {
            const bool passes = passing.count(s.value("name", "")) > 0;
            Controller::State state;
            if (s.contains("clip") && s["clip"].is_object())
                for (const json& curve : s["clip"].value("curves", json::array())) {
                    const std::string path = curve.value("path", "");
                    const std::string property = curve.value("property", "");
                    const json keys = curve.value("keys", json::array());
                    if (keys.empty()) continue;
                    // A state that rests is taken at the end of its clip and a passing one at the
                    // beginning. For a curve that moves x from 0 to 2, a resting state puts the
                    // object at 2 and a passing one at 0.
                    const json& last = (passes ? keys.front() : keys.back()).at("v");
                    if (property == "active")
                        state.active[path] = last.get<bool>();
                    else if (property == "localPosition") {
                        const Vec v = VecOf(last, {});
                        // Offset and height are written together for each path. AddTile relies on
                        // this when it fetches the height with at() after finding the offset.
                        state.offset[path] = {static_cast<int>(std::lround(v.x)),
                                              static_cast<int>(std::lround(v.z))};
                        state.height[path] = float(v.y);
                    }
                }
            states[s.value("name", "")] = int(c.states.size());
            c.states.push_back(std::move(state));
        }
        if (a.contains("defaultState")) c.defaultState = states[a["defaultState"].get<std::string>()];
        for (const json& t : a.value("transitions", json::array())) {
            Controller::Transition tr;
            const std::string from = t.value("from", "");
            // -1 stands for a transition from any state, as real states count from 0.
            tr.from = from == "Any" ? -1 : states[from];
            tr.to = states[t.value("to", "")];
            tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
            tr.exitTime = t.contains("exitTime");
            for (const json& cond : t.value("conditions", json::array()))
                tr.conditions.push_back(
                    {c.Parameter(cond.value("parameter", "")), cond.value("mode", "If") == "If"});
            c.transitions.push_back(std::move(tr));
        }
        m_board.controllers.push_back(std::move(c));
        return m_controllerIndex[name] = int(m_board.controllers.size()) - 1;
    }

    // ---- objects ----

    void MakeObjects(const Node& n, int parent, const std::string& prefix) {
        ObjectDef o;
        o.path = prefix.empty() ? n.name : prefix + "/" + n.name;
        o.parent = parent;
        o.active = n.active;
        const int index = int(m_board.objects.size());
        m_board.objects.push_back(o);
        m_nodes.push_back(&n);
        m_indexOf[&n] = index;
        if (const json* a = ComponentOf(n, "Animator")) {
            const int controller = ControllerIndex(a->value("controller", ""));
            if (controller >= 0) {
                m_board.animators.push_back({index, controller, a->value("enabled", true)});
                m_board.objects[size_t(index)].animator = int(m_board.animators.size()) - 1;
            }
        }
        // A copy, since the recursion appends to m_board.objects and may move its elements, which
        // would leave a reference dangling.
        const std::string path = m_board.objects[size_t(index)].path;
        for (const Node& c : n.children) MakeObjects(c, index, path);
    }

    /// Objects that parts switch on or off: their activeness is part of the state.
    void MarkSwitched(const Node& n) {
        static const std::set<std::string> kSwitchFields = {"bridge1",     "bridge2",  "cube",
                                                            "hideCube",    "showCube", "otherPortalLight",
                                                            "portalFlare", "hidCube"};
        for (const json& c : n.components)
            for (const auto& [key, value] : c.items())
                if (kSwitchFields.count(key) && value.is_string())
                    if (const int o = ObjectRef(value.get<std::string>()); o >= 0)
                        m_board.objects[size_t(o)].switched = true;
    }

    /// The object a scene field names, or −1 (with an error unless the field is empty: left unset).
    int ObjectRef(const std::string& path) {
        if (path.empty()) return -1;
        for (size_t i = 0; i < m_board.objects.size(); ++i)
            if (m_board.objects[i].path == path) return int(i);
        for (size_t i = 0; i < m_board.objects.size(); ++i) {
            const std::string& p = m_board.objects[i].path;
            if (p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0 &&
                (p.size() == path.size() || p[p.size() - path.size() - 1] == '/'))
                return int(i);
        }
        Fail("no object \"" + path + "\"");
        return -1;
    }
    // Unlike an empty path, an object that exists but has no animator is an error. Callers still
    // get -1 and must be able to carry it on, as the walk does not stop there.
    int AnimatorRef(const std::string& path) {
        if (path.empty()) return -1;
        const int o = ObjectRef(path);
        if (o < 0) return -1;
        if (m_board.objects[size_t(o)].animator < 0) Fail("\"" + path + "\" has no animator");
        return m_board.objects[size_t(o)].animator;
    }
    // Resolves the parameter name through the animator's own controller, so the same name may have
    // different indices on different animators. An animator of -1 passes through as an effect
    // without a target.
    Effect SetParameter(int animator, const std::string& parameter, bool value) {
        Effect e{Effect::Op::SetParameter, animator, -1, value};
        if (animator >= 0) {
            e.parameter =
                m_board.controllers[size_t(m_board.animators[size_t(animator)].controller)].Parameter(
                    parameter);
            if (e.parameter < 0) e.target = -1;  // the animator ignores a parameter it does not have
        }
        return e;
    }
    Effect Switch(const json& c, const char* field, bool on) {
        const int o = ObjectRef(c.value(field, ""));
        if (o >= 0) m_board.objects[size_t(o)].switched = true;
        return {Effect::Op::SetActive, o, -1, on};
    }
    // Creates the entry on first mention, whether by a button or by the portal itself, so the
    // order of objects in the scene does not matter. It starts as not free until the portal's own
    // component is read. Empty paths share one entry under the key -1.
    int PortalRef(const std::string& path) {
        const int o = ObjectRef(path);
        auto it = m_portalOf.find(o);
        if (it != m_portalOf.end()) return it->second;
        m_board.portalsFree.push_back(false);
        return m_portalOf[o] = int(m_board.portalsFree.size()) - 1;
    }
    // Path cubes and checker components both come through here, so a cube may be read before the
    // checker it names. Whoever comes first creates the entry, and the checker's component fills
    // it in.
    int CheckerRef(const std::string& path) {
        const int o = ObjectRef(path);
        auto it = m_checkerOf.find(o);
        if (it != m_checkerOf.end()) return it->second;
        m_board.checkers.push_back({});
        return m_checkerOf[o] = int(m_board.checkers.size()) - 1;
    }

    /// What decides whether object `o`'s tiles and parts are there: its own activeness and every animator up
    /// its chain that switches or moves it.
    std::vector<Presence> Needs(int o, int& movedBy) {
        std::vector<Presence> out;
        movedBy = -1;
        for (int at = o; at >= 0; at = m_board.objects[size_t(at)].parent) {
            Presence p;
            p.object = at;
            for (int up = at; up >= 0; up = m_board.objects[size_t(up)].parent) {
                const int a = m_board.objects[size_t(up)].animator;
                if (a < 0) continue;
                const std::string& base = m_board.objects[size_t(up)].path;
                const std::string& mine = m_board.objects[size_t(at)].path;
                // Clip curves name objects by their path below the animator's object, or by an
                // empty path for that object itself. For "Board/Lift/Tile" under an animator on
                // "Board" this gives "Lift/Tile"; the + 1 skips the slash.
                const std::string rel = up == at ? "" : mine.substr(base.size() + 1);
                const Controller& c = m_board.controllers[size_t(m_board.animators[size_t(a)].controller)];
                for (size_t s = 0; s < c.states.size(); ++s) {
                    auto it = c.states[s].active.find(rel);
                    // State s uses bit s + 1, since bit 0 stands for the scene's own placement in
                    // AddTile. Hidden in state 0 and shown in state 1 gives hiddenIn 2 and shownIn
                    // 4. A state without a curve for the object sets neither bit.
                    if (it != c.states[s].active.end()) (it->second ? p.shownIn : p.hiddenIn) |= 2u << s;
                    // The first mover found, going upward from `o`, is kept. A curve on the
                    // animator's own object is left out by up != at.
                    if (c.states[s].offset.count(rel) && movedBy < 0 && up != at)
                        movedBy = a, m_movedPath = rel, m_movedObject = at;
                }
                // The nearest animator that switches this object decides for it, and animators
                // further up are no longer asked about it.
                if (p.shownIn | p.hiddenIn) {
                    p.animator = a;
                    break;
                }
            }
            // Objects that are active and that nothing switches are left out, which keeps the
            // lists short. `switched` must therefore be final for the objects concerned before
            // this runs.
            if (p.animator >= 0 || m_board.objects[size_t(at)].switched ||
                !m_board.objects[size_t(at)].active)
                out.push_back(p);
        }
        return out;
    }

    // Expects a node with a BoxCollider, which Visit has checked. The tile's cell and top come
    // from the collider's centre and size and not from the object's position, so a box with a
    // shifted centre may lie in another cell than its object.
    void AddTile(const Node& n, int o, const Vec& world, const Vec& scale, int gate) {
        const json* box = ComponentOf(n, "BoxCollider");
        const Vec size = VecOf(box->value("size", json::array({1, 1, 1})), {1, 1, 1});
        const Vec centre = VecOf(box->value("center", json::array({0, 0, 0})), {});
        Tile tile;
        tile.thickness = float(scale.y * size.y);
        tile.top = float(world.y + scale.y * (centre.y + size.y * 0.5));
        tile.landable = ComponentOf(n, "Platforms") != nullptr;
        tile.pipeBed = n.tag == "ZaminCheckEmpty";
        tile.gate = gate;
        int moved = -1;
        tile.needs = Needs(o, moved);
        Cell cell = CellOf({world.x + scale.x * centre.x, 0, world.z + scale.z * centre.z});
        if (n.tag == "cubeNoCenterButtonTop") m_blockPlates.push_back({cell, o});
        if (ComponentOf(n, "buttonlvl22")) m_liftTiles.push_back({cell, o});
        if (moved < 0) {
            m_board.tiles[cell].push_back(tile);
            return;
        }
        // A tile an animator moves: one copy per place, each there only in the states that put it there.
        const Controller& c = m_board.controllers[size_t(m_board.animators[size_t(moved)].controller)];
        const Node& movedNode = *m_nodes[size_t(m_movedObject)];
        const Cell scenePlace = CellOf(movedNode.position);
        std::map<std::pair<Cell, float>, uint32_t> places;
        // Bit 0 goes to the place given in the scene. That entry always exists, so the tile's
        // original cell always receives a copy, which Link counts on.
        places[{scenePlace, float(movedNode.position.y)}] |= 1u;
        // States that put the object in the same place share one copy. With the scene at (0,0),
        // state 0 without a curve and state 1 at (0,3), all at one height, the masks are 1 + 2 = 3
        // for (0,0) and 4 for (0,3).
        for (size_t s = 0; s < c.states.size(); ++s) {
            auto it = c.states[s].offset.find(m_movedPath);
            if (it == c.states[s].offset.end())
                places[{scenePlace, float(movedNode.position.y)}] |= 2u << s;
            else
                places[{it->second, c.states[s].height.at(m_movedPath)}] |= 2u << s;
        }
        for (const auto& [place, states] : places) {
            Tile copy = tile;
            // Heights are local to the moved object, so just the difference from its scene height
            // is added to the tile's top in the world.
            copy.top += place.second - float(movedNode.position.y);
            Presence where;
            where.object = m_movedObject;
            where.animator = moved;
            where.placedIn = states;
            where.shownIn = states;
            copy.needs.push_back(where);
            // The tile shifts by as much as the moved object does. If that object goes from local
            // cell (2,0) to (5,0), a tile at (10,4) gets its copy at (13,4).
            const Cell at{cell.first + place.first.first - scenePlace.first,
                          cell.second + place.first.second - scenePlace.second};
            m_board.tiles[at].push_back(copy);
        }
    }

    // Stamps the fields that all parts share and files the part under its cell. The gate comes
    // from m_gate, so Visit has to set that before any component is read. The cell is that of the
    // object's position, without a collider's shift.
    int AddPart(Part p, int o, const Vec& world) {
        p.object = o;
        p.gate = m_gate;
        p.cell = CellOf(world);
        p.name = m_board.objects[size_t(o)].path;
        m_board.parts.push_back(std::move(p));
        const int index = int(m_board.parts.size()) - 1;
        m_board.partsAt.insert({m_board.parts.back().cell, index});
        return index;
    }

    // Places are built from position and scale alone, the parent's scale stretching the child's
    // offset: a parent at x 4 with scale 2 puts a child at local x 1.5 at 7. The prefabs that
    // return early give neither tiles nor parts, and their components and children are not
    // visited.
    void Visit(const Node& n, int parent, const Vec& parentPos, const Vec& parentScale, int gate) {
        const int o = m_indexOf.at(&n);
        const Vec world{parentPos.x + parentScale.x * n.position.x,
                        parentPos.y + parentScale.y * n.position.y,
                        parentPos.z + parentScale.z * n.position.z};
        const Vec scale{parentScale.x * n.scale.x, parentScale.y * n.scale.y, parentScale.z * n.scale.z};
        // Gates are looked up for roots alone; anything below keeps the gate passed in by its
        // parent.
        if (parent < 0)
            if (auto g = m_gatedBy.find(n.name); g != m_gatedBy.end()) gate = g->second;
        const std::string& p = n.prefab;
        if (p == "Player") {
            m_board.start = CellOf(world), m_hasStart = true;
            return;
        }
        if (p == "Diamond") return m_board.diamonds.push_back(CellOf(world));
        if (p == "Finish") {
            m_board.finish = CellOf(world), m_hasFinish = true;
            return;
        }
        if (p == "Block") {
            m_board.blocks.push_back(CellOf(world));
            // True just while each block so far is named "pusher". The first block sets it and a
            // later one can only clear it: pusher, other, pusher gives true, false, false.
            m_board.blocksArePushers =
                (m_board.blocks.size() == 1 || m_board.blocksArePushers) && n.name == "pusher";
            if (const json* b = ComponentOf(n, "MovableCubeScript"))
                m_board.blocksCanJump = b->value("canJump", false);
            return;
        }
        if (p == "PipePiece") return m_board.pipes.push_back(CellOf(world));
        if (p == "PipeSource") {
            m_board.source = CellOf(world);
            return;
        }
        if (p == "PipeEnd") {
            m_board.end = CellOf(world);
            return;
        }
        const json* body = ComponentOf(n, "Rigidbody");
        const bool loose = body && !body->value("isKinematic", false);  // a falling body is no tile
        if (const json* box = ComponentOf(n, "BoxCollider"); box && !box->value("isTrigger", false) && !loose)
            AddTile(n, o, world, scale, gate);
        // Set anew for each object before its components are read. The children are visited
        // afterwards, so their changes to it do not reach this object's parts.
        m_gate = gate;
        for (const json& c : n.components) ReadPart(n, c, o, world);
        for (const Node& child : n.children) Visit(child, o, world, scale, gate);
    }

    // Maps a component type to a part, a checker or a reason to give up on the board. Types in
    // kHarmless are passed over; any other unknown type is recorded, so a new game component makes
    // the scene unmodelled instead of being silently ignored.
    void ReadPart(const Node& n, const json& c, int o, const Vec& world) {
        const std::string type = c.value("type", "");
        // Builds the shared portion of the plate kinds. The animator is driven through its
        // parameter named "bool"; without that parameter the plate keeps no animator, so animator
        // and parameter are either both set or both -1.
        auto plate = [&](Part::Mode mode, bool general) {
            Part p;
            p.kind = Part::Kind::Plate;
            p.mode = mode;
            p.general = general;
            if (c.value("animatorAfterClick", "") != "") {
                p.animator = AnimatorRef(c["animatorAfterClick"].get<std::string>());
                p.parameter = SetParameter(p.animator, "bool", true).parameter;
                if (p.parameter < 0) p.animator = -1;
            }
            return p;
        };
        if (type == "cubeNoCenterButtonTop") {
            // onAndOff wins over backable when both are set, and a plate with neither stays down
            // once pressed.
            const Part::Mode mode = c.value("onAndOff", false)   ? Part::Mode::Toggle
                                    : c.value("backable", false) ? Part::Mode::Hold
                                                                 : Part::Mode::Latch;
            AddPart(plate(mode, true), o, world);
        } else if (type == "buttomLvl7") {
            AddPart(plate(Part::Mode::AnyBodyHold, false), o, world);
        } else if (type == "buttomLvl8") {
            AddPart(plate(Part::Mode::Hold, false), o, world);
        } else if (type == "Buttonlvl8") {
            AddPart(plate(Part::Mode::Latch, false), o, world);
        } else if (type == "buttonLightLvl28") {
            Part p = plate(c.value("backable", false) ? Part::Mode::Hold : Part::Mode::Latch, false);
            p.press.push_back({Effect::Op::FreePortal, PortalRef(c.value("otherPortal", "")), -1, true});
            p.press.push_back(Switch(c, "otherPortalLight", true));
            AddPart(p, o, world);
        } else if (type == "ButtonLvl9") {
            Part p;
            p.kind = Part::Kind::Switch;
            p.once = true;
            p.press = {Switch(c, "bridge1", false), Switch(c, "bridge2", true), Switch(c, "cube", true)};
            AddPart(p, o, world);
        } else if (type == "pusherLvl2") {
            Part p;
            p.kind = Part::Kind::Switch;
            p.press = {Switch(c, "hidCube", true)};
            AddPart(p, o, world);
        } else if (type == "pusherLvl7") {
            Part p;
            p.kind = Part::Kind::Switch;
            p.press = {Switch(c, "hideCube", false), Switch(c, "showCube", true)};
            AddPart(p, o, world);
        } else if (type == "buttomGround") {
            Part p;
            p.kind = Part::Kind::GroundPlate;
            // Fixed object names, looked up in each scene that has this component. If one is
            // missing or has no animator, the read fails.
            for (const char* name : {"cubeAnim", "shine99"}) {
                p.press.push_back(SetParameter(AnimatorRef(name), "on", true));
                p.leave.push_back(SetParameter(AnimatorRef(name), "on", false));
            }
            AddPart(p, o, world);
        } else if (type == "buttomSmallLvl3") {
            Part p;
            p.kind = Part::Kind::Switch;
            p.press = {SetParameter(AnimatorRef("shine99"), "on", true),
                       SetParameter(AnimatorRef("cubeAnim"), "on", true),
                       {Effect::Op::EnableAnimator, AnimatorRef("BalaRo"), -1, true},
                       {Effect::Op::StopGroundPlate, ObjectRef(c.value("buttonGround", "")), -1, true}};
            // The field may name one more animator to switch on, besides the object that is itself
            // called "shine99".
            if (c.value("shine99", "") != "")
                p.press.push_back(SetParameter(AnimatorRef(c["shine99"].get<std::string>()), "on", true));
            AddPart(p, o, world);
        } else if (type == "unvisibleButtomLvl3") {
            Part p;
            p.kind = Part::Kind::Switch;
            p.press = {SetParameter(AnimatorRef("cubeAnim"), "on", false),
                       {Effect::Op::EnableAnimator, AnimatorRef("CubeAnimGoUP"), -1, true}};
            AddPart(p, o, world);
        } else if (type == "changeButtom1lvl4") {
            Part p;
            p.kind = Part::Kind::Switch;
            p.once = true;
            p.press = {SetParameter(AnimatorRef("PolMove"), "bool", true)};
            AddPart(p, o, world);
        } else if (type == "portal" || type == "NextPos" || type == "easterEggPortal") {
            // The party portal carries any body; only the cube walks into it here.
            Part p;
            p.kind = type == "portal" ? Part::Kind::Portal : Part::Kind::JumpPoint;
            const char* field = type == "portal" ? "otherPortal" : type == "NextPos" ? "nextPos" : "target";
            const std::string exit = c.value(field, "");
            // The exit is kept as an object index and turned into a cell in Link. AddPart is
            // evaluated first, as braces fix the order, and PortalRef adds no part, so
            // parts.back() below is still this portal.
            m_exits.push_back({AddPart(p, o, world), ObjectRef(exit)});
            if (type == "portal") {
                const int portal = PortalRef(m_board.objects[size_t(o)].path);
                m_board.portalsFree[size_t(portal)] = c.value("free", false);
                m_board.parts.back().portal = portal;
            }
        } else if (type == "buttonlvl22") {
            Part p;
            p.kind = Part::Kind::Lift;
            Lift lift;
            lift.startY = float(n.position.y);
            lift.yUp = c.value("yUp", 0.f);
            lift.yDown = c.value("yDown", 0.f);
            lift.up = c.value("up", false);
            // An unset platform gives -1 and fails here too. Lifts are tied to tiles through their
            // own object, so a lift that moved something else could not be matched in Link.
            if (ObjectRef(c.value("platform", "")) != o)
                Fail(n.name + ": the lift moves another object than itself");
            m_board.lifts.push_back(lift);
            p.lift = int(m_board.lifts.size()) - 1;
            AddPart(p, o, world);
        } else if (type == "SliderCube_lvl7") {
            Part p;
            p.kind = Part::Kind::Slider;
            p.xSide = c.value("xSideEnter", false);
            // Takes the nearest animator, starting at the slider's own object, and leaves -1 if
            // there is none up to the root.
            for (int up = o; up >= 0 && p.animator < 0; up = m_board.objects[size_t(up)].parent)
                p.animator = m_board.objects[size_t(up)].animator;
            m_sliders[o] = AddPart(p, o, world);
        } else if (type == "Laghzesh") {
            Part p;
            p.kind = Part::Kind::SliderSide;
            p.xSide = c.value("xSideEnter", false);
            AddPart(p, o, world);
        } else if (type == "CubeHidingTrap" || type == "BladeTrap") {
            Part p;
            p.kind = Part::Kind::Trap;
            AddPart(p, o, world);
        } else if (type == "CubeCodes") {
            Part p;
            p.kind = Part::Kind::PathCube;
            p.red = c.value("red", false);
            p.checker = CheckerRef(c.value("cubeChecker", ""));
            AddPart(p, o, world);
        } else if (type == "WayCubeCheker1_lvl20") {
            // It counts nothing; a red cube's leave switches the block off, which then ignores pushes.
            Checker& k = m_board.checkers[size_t(CheckerRef(m_board.objects[size_t(o)].path))];
            k.numToActive = 1 << 30;
            const int block = ObjectRef(c.value("movableCube", ""));
            if (block >= 0 && m_nodes[size_t(block)]->prefab != "Block")
                Fail(n.name + ": movableCube is no block");
            k.onReset = {{Effect::Op::FreezeBlocks, block, -1, true}};
        } else if (type == "CubeCheckerlvl16" || type == "CubeCheckerlvl29" ||
                   type == "WayCubeChecker_lvl17" || type == "WayCubeChecker_lvl19") {
            // The reference stays good through the calls below, because they may add portals but
            // no checkers.
            Checker& k = m_board.checkers[size_t(CheckerRef(m_board.objects[size_t(o)].path))];
            k.numToActive = c.value("numToActive", 1);
            auto enable = [&](const char* field) {
                return Effect{Effect::Op::EnableAnimator, AnimatorRef(c.value(field, "")), -1, true};
            };
            if (type == "CubeCheckerlvl16")
                k.onActive = {enable("flare"),
                              Switch(c, "portalFlare", true),
                              {Effect::Op::FreePortal, PortalRef(c.value("portal", "")), -1, true}};
            else if (type == "CubeCheckerlvl29")
                k.onActive = {enable("grennCubesAnime")};
            else if (type == "WayCubeChecker_lvl19")
                k.onActive = {enable("animator")};
            else {
                const int stair = AnimatorRef(c.value("animator", ""));
                k.onActive = {SetParameter(stair, "bool", true), enable("riseAnimator")};
                k.onReset = {SetParameter(stair, "bool", false)};
            }
        } else if (type == "Rigidbody" && !c.value("isKinematic", false) && c.value("useGravity", true)) {
            // Whether a falling body matters depends on there being a tile in its cell, which is
            // known only after the whole tree has been visited.
            m_fallers.push_back({CellOf(world), m_board.objects[size_t(o)].path});  // see Link
        } else if (type == "cudeKiller" && ComponentOf(n, "Rigidbody")) {
            // Removes a fallen body far below the board.
        } else if (type == "Rigidbody") {
            // A body the physics moves: named only when no part tells more of what moves it.
            if (m_skippedBody.empty()) m_skippedBody = m_board.objects[size_t(o)].path + " (Rigidbody)";
        } else if (!kHarmless.count(type) && m_skipped.empty()) {
            m_skipped = m_board.objects[size_t(o)].path + " (" + type + ")";
        }
    }

    /// Ties parts to what they name once every object has been read.
    void Link() {
        for (const auto& [part, exit] : m_exits) {
            if (exit < 0) continue;
            // The exit's world place: its node's position summed up its chain.
            Vec at;
            Vec scale{1, 1, 1};
            std::vector<int> chain;
            for (int o = exit; o >= 0; o = m_board.objects[size_t(o)].parent) chain.push_back(o);
            // Walks from the root down to the exit, since each position has to be stretched by the
            // scales above it. It is the same sum as in Visit, done again because world places are
            // not stored.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                const Node& n = *m_nodes[size_t(*it)];
                at = {at.x + scale.x * n.position.x, at.y + scale.y * n.position.y,
                      at.z + scale.z * n.position.z};
                scale = {scale.x * n.scale.x, scale.y * n.scale.y, scale.z * n.scale.z};
            }
            m_board.parts[size_t(part)].exit = CellOf(at);
        }
        for (Part& p : m_board.parts) {
            if (p.kind == Part::Kind::SliderSide) {
                // Starts at the side's own object, so slider and side may sit on the same one. It
                // waits until Link because the side's component can be read before the slider's.
                for (int up = p.object; up >= 0 && p.slider < 0; up = m_board.objects[size_t(up)].parent)
                    if (auto it = m_sliders.find(up); it != m_sliders.end()) p.slider = it->second;
                if (p.slider < 0) Fail(p.name + ": a slider side without its slider");
            }
            int moved = -1;
            // Worked out here and not in AddPart, because parts read later may still mark objects
            // as switched. The mover is not used for parts: they keep their scene cell.
            p.needs = Needs(p.object, moved);
        }
        // AddTile put a tile in each of these cells, so the lookup does not create an empty entry
        // that would later pass for ground. Each tile in the cell gets the plate, not just the one
        // it came with.
        for (const auto& [cell, o] : m_blockPlates)
            for (Tile& t : m_board.tiles[cell])
                for (size_t i = 0; i < m_board.parts.size(); ++i)
                    if (m_board.parts[i].object == o && m_board.parts[i].general) t.blockPlate = int(i);
        for (const auto& [cell, o] : m_liftTiles)
            for (Tile& t : m_board.tiles[cell])
                for (const Part& p : m_board.parts)
                    if (p.object == o && p.kind == Part::Kind::Lift) t.lift = p.lift;
        // A loose body over a cell without a tile falls off the board at the start and never meets the cube.
        for (const auto& [cell, name] : m_fallers)
            if (m_board.tiles.count(cell) && m_skipped.empty()) m_skipped = name + " (Rigidbody)";
        // Brings the counts into 1 to 100: 0 and -3 become 1, and the 1 << 30 set for
        // WayCubeCheker1_lvl20 becomes 100.
        for (Checker& k : m_board.checkers) {
            if (k.numToActive < 1) k.numToActive = 1;
            if (k.numToActive > 100) k.numToActive = 100;
        }
    }

    // Keeps the first error, since later ones often follow from it. Returning false lets the
    // expanding methods fail in a single statement; in the later passes the result is dropped, and
    // Read finds the text at the end.
    bool Fail(const std::string& e) {
        if (m_error.empty()) m_error = e;
        return false;
    }

    std::filesystem::path m_dir;
    Board m_board;
    // An empty optional records a template that was looked for and not read.
    std::map<std::string, std::optional<json>> m_templates;
    std::map<std::string, json> m_controllerData;
    std::map<std::string, int> m_controllerIndex;
    std::map<std::string, int> m_gatedBy;
    // Borrowed pointers into the tree that is local to Read, with the same indices as
    // m_board.objects.
    std::vector<const Node*> m_nodes;
    // All three are keyed by object index and give the index of a portal, a checker and a slider's
    // part.
    std::map<int, int> m_portalOf, m_checkerOf, m_sliders;
    // Pairs of a part index and the object index of its exit, which is -1 if none is named.
    std::vector<std::pair<int, int>> m_exits;
    std::vector<std::pair<Cell, std::string>> m_fallers;
    int m_gate = -1;  // the gate of the object being read
    std::vector<std::pair<Cell, int>> m_blockPlates, m_liftTiles;
    // Set by Needs together with m_movedObject, and valid only when it reported a mover.
    std::string m_movedPath;
    int m_movedObject = -1;
    std::map<const Node*, int> m_indexOf;
    bool m_hasStart = false, m_hasFinish = false;
    std::string m_error, m_skipped, m_skippedBody;
};

}  // namespace

// Makes a new Reader for each call, so nothing carries over from one scene to the next.
BoardRead ReadBoard(const std::filesystem::path& contentDir, const std::string& scene) {
    return Reader(contentDir).Read(scene);
}

}  // namespace marbo::solver

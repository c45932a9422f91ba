#include "tools/level_solver/level_solver.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace marbo::solver {

namespace {

// The cube's hop rules (its probes sit 0.79 below its bottom face).
constexpr float kProbeDepth = 0.79f;
constexpr float kWall = 0.8f;
constexpr float kReach = 0.7f;
constexpr float kReachBias = 0.085f;
// A pipe piece's side triggers reach down this far below its bed's top.
constexpr float kSideReach = 1.2f;
constexpr float kLevel = 0.1f;
constexpr float kEps = 1e-4f;

Cell Step(Cell c, Swipe s) {
    switch (s) {
        case Swipe::RightForward:
            return {c.first - 1, c.second};
        case Swipe::LeftForward:
            return {c.first, c.second - 1};
        case Swipe::RightBack:
            return {c.first, c.second + 1};
        case Swipe::LeftBack:
            return {c.first + 1, c.second};
    }
    return c;
}

constexpr Swipe kSwipes[] = {Swipe::RightForward, Swipe::LeftForward, Swipe::RightBack, Swipe::LeftBack};

struct State {
    Cell cube;
    uint32_t taken = 0;  // diamonds collected, bit i = board.diamonds[i]
    std::vector<Cell> blocks;
    std::vector<Cell> pipes;
    uint32_t latched = 0;  // latch gates switched on

    std::string Key() const {
        std::string k;
        auto put = [&k](int v) { k.append(reinterpret_cast<const char*>(&v), sizeof v); };
        put(cube.first), put(cube.second), put(int(taken)), put(int(latched));
        for (const Cell& c : blocks) put(c.first), put(c.second);
        put(-99999);
        for (const Cell& c : pipes) put(c.first), put(c.second);
        return k;
    }
};

enum class Outcome { Nothing, Hop, Push, Win, Dead };

class Model {
  public:
    explicit Model(const Board& b) : m_board(b) {}

    State Initial() const {
        State s;
        s.cube = m_board.start;
        s.blocks = m_board.blocks;
        s.pipes = m_board.pipes;
        std::sort(s.blocks.begin(), s.blocks.end());
        std::sort(s.pipes.begin(), s.pipes.end());
        s.latched = Latches(s, 0);
        return s;
    }

    uint32_t AllDiamonds() const { return m_board.diamonds.size() >= 32 ? ~0u : (1u << m_board.diamonds.size()) - 1; }

    /// Applies one swipe to `s`.
    Outcome Apply(State& s, Swipe swipe) const {
        const Tile* here = TileAt(s, s.cube);
        if (!here) return Outcome::Dead;
        const Cell target = Step(s.cube, swipe);
        const Tile* there = TileAt(s, target);
        if (!there) return Outcome::Nothing;
        const float d = there->top - here->top;
        if (d < -kProbeDepth - kEps || d > there->thickness - kProbeDepth + kEps) return Outcome::Nothing;
        const bool blocked = Has(s.blocks, target);
        if (d >= kWall - kEps || blocked) return Push(s, target, swipe, d, blocked) ? Outcome::Push : Outcome::Nothing;
        if (!there->landable) return Outcome::Nothing;
        if (std::abs(there->top + 0.1f - (here->top + 0.1f - kReachBias)) > kReach + kEps) return Outcome::Nothing;
        s.cube = target;
        for (size_t i = 0; i < m_board.diamonds.size(); ++i)
            if (m_board.diamonds[i] == target) s.taken |= 1u << i;
        s.latched = Latches(s, s.latched);
        if (!TileAt(s, s.cube)) return Outcome::Dead;
        if (target == m_board.finish) return s.taken == AllDiamonds() ? Outcome::Win : Outcome::Dead;
        return Outcome::Hop;
    }

  private:
    bool Push(State& s, Cell target, Swipe swipe, float d, bool blocked) const {
        const Cell dest = Step(target, swipe);
        const Tile* from = TileAt(s, target);
        const Tile* to = TileAt(s, dest);
        if (!to) return false;
        if (blocked) {
            if (Has(s.blocks, dest)) return false;
            if (!m_board.blocksCanJump && std::abs(to->top - from->top) > kLevel) return false;
            Move(s.blocks, target, dest);
        } else {
            if (!Has(s.pipes, target) || d > kSideReach + kEps) return false;
            if (std::abs(to->centre() - from->centre()) > kLevel) return false;
            if (to->pipeBed && PipeBedTaken(s, dest)) return false;
            Move(s.pipes, target, dest);
        }
        s.latched = Latches(s, s.latched);
        return true;
    }

    bool PipeBedTaken(const State& s, Cell c) const {
        return Has(s.pipes, c) || m_board.source == c || m_board.end == c;
    }

    static bool Has(const std::vector<Cell>& cells, Cell c) { return std::binary_search(cells.begin(), cells.end(), c); }
    static void Move(std::vector<Cell>& cells, Cell from, Cell to) {
        *std::lower_bound(cells.begin(), cells.end(), from) = to;
        std::sort(cells.begin(), cells.end());
    }

    bool PlatePressed(const State& s, const Gate& g) const {
        for (const Cell& plate : g.plates)
            if (s.cube == plate || Has(s.blocks, plate)) return true;
        return false;
    }

    uint32_t Latches(const State& s, uint32_t latched) const {
        for (size_t g = 0; g < m_board.gates.size() && g < 32; ++g)
            if (m_board.gates[g].kind == Gate::Kind::PlateLatched && PlatePressed(s, m_board.gates[g]))
                latched |= 1u << g;
        return latched;
    }

    // Pieces keep two neighbours, so a pulse follows a chain only where it does not branch: from the
    // source's one neighbour, piece to piece while each touches at most the one before and one after,
    // until the last piece, which must touch the end.
    bool Powered(const State& s) const {
        if (!m_board.source || !m_board.end) return false;
        auto neighbours = [&](Cell c) {
            std::vector<Cell> out;
            for (Swipe w : kSwipes) {
                const Cell n = Step(c, w);
                if (Has(s.pipes, n) || n == *m_board.source) out.push_back(n);
            }
            return out;
        };
        const std::vector<Cell> first = neighbours(*m_board.source);
        if (first.size() != 1) return false;
        Cell previous = *m_board.source, piece = first.front();
        for (size_t steps = 0; steps <= s.pipes.size(); ++steps) {
            const std::vector<Cell> around = neighbours(piece);
            if (around.size() > 2) return false;
            const Cell* next = nullptr;
            for (const Cell& n : around)
                if (n != previous) next = &n;
            if (!next) {
                for (Swipe w : kSwipes)
                    if (Step(piece, w) == *m_board.end) return true;
                return false;
            }
            previous = piece;
            piece = *next;
        }
        return false;
    }

    bool GateOn(const State& s, int gate) const {
        const Gate& g = m_board.gates[static_cast<size_t>(gate)];
        switch (g.kind) {
            case Gate::Kind::EndPowered:
                return Powered(s);
            case Gate::Kind::PlateHeld:
                return PlatePressed(s, g);
            case Gate::Kind::PlateLatched:
                return (s.latched >> gate) & 1u;
        }
        return false;
    }

    const Tile* TileAt(const State& s, Cell c) const {
        auto it = m_board.tiles.find(c);
        if (it == m_board.tiles.end()) return nullptr;
        if (it->second.gate >= 0 && !GateOn(s, it->second.gate)) return nullptr;
        return &it->second;
    }

    const Board& m_board;
};

}  // namespace

const char* SwipeName(Swipe s) {
    switch (s) {
        case Swipe::RightForward:
            return "RightForward";
        case Swipe::LeftForward:
            return "LeftForward";
        case Swipe::RightBack:
            return "RightBack";
        case Swipe::LeftBack:
            return "LeftBack";
    }
    return "";
}

std::optional<Solution> Solve(const Board& board) {
    const Model model(board);
    struct Node {
        int hops;
        std::string parent;
        Swipe swipe;
    };
    // Pushes cost no move: a 0-1 breadth-first search, pushes to the front of the queue.
    std::unordered_map<std::string, Node> seen;
    std::deque<std::pair<State, int>> open;
    const State first = model.Initial();
    seen[first.Key()] = {0, "", Swipe::RightForward};
    open.push_back({first, 0});
    std::unordered_map<std::string, bool> done;
    while (!open.empty()) {
        auto [state, hops] = open.front();
        open.pop_front();
        const std::string key = state.Key();
        if (done[key]) continue;
        done[key] = true;
        for (Swipe w : kSwipes) {
            State next = state;
            const Outcome o = model.Apply(next, w);
            if (o == Outcome::Nothing || o == Outcome::Dead) continue;
            const int cost = hops + (o == Outcome::Push ? 0 : 1);
            const std::string nextKey = o == Outcome::Win ? std::string("win") : next.Key();
            auto it = seen.find(nextKey);
            if (it != seen.end() && it->second.hops <= cost) continue;
            seen[nextKey] = {cost, key, w};
            if (o == Outcome::Win) continue;
            if (o == Outcome::Push)
                open.push_front({next, cost});
            else
                open.push_back({next, cost});
        }
    }
    auto win = seen.find("win");
    if (win == seen.end()) return std::nullopt;
    Solution out;
    out.hops = win->second.hops;
    const std::string start = first.Key();
    for (std::string k = "win"; k != start; k = seen[k].parent) out.swipes.push_back(seen[k].swipe);
    std::reverse(out.swipes.begin(), out.swipes.end());
    return out;
}

Replay Play(const Board& board, const std::vector<Swipe>& swipes) {
    const Model model(board);
    State s = model.Initial();
    Replay r;
    for (size_t i = 0; i < swipes.size(); ++i) {
        const Outcome o = model.Apply(s, swipes[i]);
        if (o == Outcome::Hop || o == Outcome::Win) ++r.hops;
        if (o == Outcome::Win) {
            r.won = true;
            if (i + 1 < swipes.size()) r.problem = "swipes follow the win";
            return r;
        }
        if (o == Outcome::Dead) {
            r.problem = "swipe " + std::to_string(i + 1) + " ends the run without the win";
            return r;
        }
    }
    r.problem = "the swipes end before the finish";
    return r;
}

std::optional<std::vector<Swipe>> ReadSolutionSwipes(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::vector<Swipe> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string frame, kind, direction;
        if (!(words >> frame >> kind >> direction) || frame[0] == '#' || kind != "swipe") continue;
        bool known = false;
        for (Swipe s : kSwipes)
            if (direction == SwipeName(s)) out.push_back(s), known = true;
        if (!known) {
            error = file.string() + ": unknown swipe \"" + direction + "\"";
            return std::nullopt;
        }
    }
    return out;
}

std::vector<LevelCheck> CheckCatalogue(const std::filesystem::path& contentDir) {
    std::vector<LevelCheck> out;
    std::ifstream in(contentDir / "assets" / "levels" / "level_group.json");
    nlohmann::json catalogue;
    try {
        catalogue = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        out.push_back({"level_group.json", "", -1, -1, -1, {std::string("the catalogue cannot be read: ") + e.what()}});
        return out;
    }
    for (const nlohmann::json& a : catalogue.value("assets", nlohmann::json::array())) {
        if (a.value("type", "") != "StarLevel") continue;
        LevelCheck c;
        c.scene = a.value("levelSceneName", "");
        c.limit = a.value("maximumPlayerMoveToGetChallege", -1);
        const BoardRead read = ReadBoard(contentDir, c.scene);
        if (!read.board) {
            if (!read.error.empty()) c.problems.push_back(read.error);
            c.skipped = read.skipped;
            out.push_back(std::move(c));
            continue;
        }
        const std::optional<Solution> best = Solve(*read.board);
        if (!best) {
            c.problems.push_back(c.scene + ": the board cannot be won");
            out.push_back(std::move(c));
            continue;
        }
        c.optimum = best->hops;
        if (c.limit < c.optimum)
            c.problems.push_back(c.scene + ": move limit " + std::to_string(c.limit) + " is below the fewest hops " +
                                 std::to_string(c.optimum));
        std::string error;
        const auto swipes = ReadSolutionSwipes(contentDir / "solutions" / (c.scene + ".txt"), error);
        if (!swipes) {
            c.problems.push_back(c.scene + ": " + error);
        } else {
            const Replay r = Play(*read.board, *swipes);
            c.solutionHops = r.hops;
            if (!r.won || !r.problem.empty())
                c.problems.push_back(c.scene + ": the solution does not win on the board: " + r.problem);
            else if (r.hops > c.limit)
                c.problems.push_back(c.scene + ": the solution's " + std::to_string(r.hops) + " hops exceed the limit " +
                                     std::to_string(c.limit));
            else if (r.hops > c.optimum)
                c.problems.push_back(c.scene + ": the solution takes " + std::to_string(r.hops) +
                                     " hops where " + std::to_string(c.optimum) + " win");
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace marbo::solver

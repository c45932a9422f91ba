/*
 * Finds the fewest hops that win a level board, replays a recorded list of swipes on it, and
 * checks the levels of a catalogue both ways. Model flattens everything that can change on a board
 * into a State, and its Apply carries out one swipe: it picks hop or push, releases the parts
 * left, presses those landed on and lets the animators settle. Solve searches over States, told
 * apart by their Key, while Play feeds swipes through the same Apply, so search and replay share
 * one set of rules. CheckCatalogue reads each board, solves it, then plays its solution file and
 * reports where they disagree. A Model refers to its Board and keeps a scratch flag, so the Board
 * must outlive it and two threads must not share it.
 */
#include "tools/level_solver/level_solver.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

namespace marbo::solver {

namespace {

// The cube's hop rules (its probes sit 0.79 below its bottom face).
constexpr float kProbeDepth = 0.79f;
// A rise of this much or more is never hopped: HopKind turns it into a push.
constexpr float kWall = 0.8f;
// Reach and bias together bound a hop: the rise plus 0.085 may be at most 0.7 either way, so the
// cube hops from 0.785 down to 0.615 up.
constexpr float kReach = 0.7f;
constexpr float kReachBias = 0.085f;
// A pipe piece's side triggers reach down this far below its bed's top.
constexpr float kSideReach = 1.2f;
// Largest height difference at which two tiles still count as level for a push.
constexpr float kLevel = 0.1f;
// Slack for float heights that land right on a limit, such as a rise of 0.8 worked out as 0.79999.
constexpr float kEps = 1e-4f;

// Each swipe changes one coordinate by one: RightForward and LeftBack move along x, the other two
// along z. Apply's alongX must agree with this.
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

// The order in which swipes are tried. Solve keeps the first way found among equally cheap ones,
// so changing the order can change which solution comes out, but not its hop count.
constexpr Swipe kSwipes[] = {Swipe::RightForward, Swipe::LeftForward, Swipe::RightBack, Swipe::LeftBack};

// Everything that can change during a run. The block and pipe lists stay sorted: Has and Move
// search them by halves, and two blocks that swap places then give the same state.
struct State {
    Cell cube;
    uint32_t taken = 0;  // diamonds collected, bit i = board.diamonds[i]
    std::vector<Cell> blocks;
    std::vector<Cell> pipes;
    std::vector<int8_t> vars;  // objects, animators, parts, checkers and portals (see Model's layout)

    // Packs the state into raw bytes as a map key. Every field that affects later swipes must go
    // in, or Solve would merge states that behave differently; the lock counters in vars are part
    // of it too. The marker keeps the end of the blocks apart from the start of the pipes.
    std::string Key() const {
        std::string k;
        auto put = [&k](int v) { k.append(reinterpret_cast<const char*>(&v), sizeof v); };
        put(cube.first), put(cube.second), put(int(taken));
        for (const Cell& c : blocks) put(c.first), put(c.second);
        put(-99999);
        for (const Cell& c : pipes) put(c.first), put(c.second);
        k.append(reinterpret_cast<const char*>(vars.data()), vars.size());
        return k;
    }
};

// What a swipe came to. Nothing is a swipe that cannot be carried out, Hop and Win count as a
// move, Push is free, and Dead ends the run, also when the finish is reached with diamonds
// missing.
enum class Outcome { Nothing, Hop, Push, Win, Dead };

// A toggle plate is locked for 3 s after an accepted flip; at the fastest steady pace (0.45 s a hop) seven
// hops are past the lock, while fewer may or may not be: a press that soon is left to the player's pace.
constexpr int kToggleFreeHops = 7;
// A lift's height is kept as a whole number of these steps, so it fits in a state byte and does
// not drift.
constexpr float kLiftStep = 0.3f;

// The rules of one board. The layout of State::vars is fixed in the constructor, and other methods
// reach the slots through the offsets kept here.
class Model {
  public:
    // Lays out vars in blocks, one after another. With two switched objects, one animator, one
    // part, no checker and one portal, the objects take 0 and 1, the animator 2 and 3, the part 4
    // to 6, the portal 7 and the freeze flag 8, nine in all.
    explicit Model(const Board& b) : m_board(b) {
        int next = 0;
        m_objectVar.assign(b.objects.size(), -1);
        for (size_t o = 0; o < b.objects.size(); ++o)
            if (b.objects[o].switched) m_objectVar[o] = next++;
        // Two slots per animator: its state plus one, with 0 for not playing, and its bool
        // parameters as bits.
        m_animatorVar = next, next += 2 * int(b.animators.size());
        // Three slots per part, read according to its kind. The first holds a plate's pressers,
        // whether a switch or path cube was used, whether a ground plate is stopped, a lift's
        // steps or a slider's side; the second a toggle's hops since its last flip or a lift's
        // direction; the third whether a lift has just moved.
        m_partVar = next, next += 3 * int(b.parts.size());
        m_checkerVar = next, next += int(b.checkers.size());
        m_portalVar = next, next += int(b.portalsFree.size());
        m_frozenVar = next++;
        m_vars = next;
        // Only animators that parts drive change after the start.
        std::set<int> driven;
        // Collects the animators that a list of effects sets or enables; the set drops duplicates
        // and puts them in index order.
        auto note = [&driven](const std::vector<Effect>& effects) {
            for (const Effect& e : effects)
                if ((e.op == Effect::Op::SetParameter || e.op == Effect::Op::EnableAnimator) && e.target >= 0)
                    driven.insert(e.target);
        };
        for (const Part& p : b.parts) {
            if (p.animator >= 0) driven.insert(p.animator);
            note(p.press), note(p.leave);
        }
        for (const Checker& k : b.checkers) note(k.onActive), note(k.onReset);
        m_driven.assign(driven.begin(), driven.end());
    }

    // Builds the state before the first swipe. Objects and animators come first, because the block
    // and cube contacts at the end ask which tiles and parts are present.
    State Initial() const {
        State s;
        s.cube = m_board.start;
        s.blocks = m_board.blocks;
        s.pipes = m_board.pipes;
        std::sort(s.blocks.begin(), s.blocks.end());
        std::sort(s.pipes.begin(), s.pipes.end());
        s.vars.assign(size_t(m_vars), 0);
        for (size_t o = 0; o < m_board.objects.size(); ++o)
            if (m_objectVar[o] >= 0) s.vars[size_t(m_objectVar[o])] = m_board.objects[o].active;
        for (size_t a = 0; a < m_board.animators.size(); ++a) {
            const Controller& c = m_board.controllers[size_t(m_board.animators[a].controller)];
            // The parameters share one byte, so there is room for bits 0 to 7.
            s.vars[AnimParams(int(a))] = int8_t(c.defaults);
            // A disabled animator stays at 0, not playing, until an effect enables it, but already
            // holds its default parameters.
            if (m_board.animators[a].enabled) {
                s.vars[AnimState(int(a))] = int8_t(c.defaultState + 1);
                Settle(s, int(a), true);
            }
        }
        for (size_t p = 0; p < m_board.parts.size(); ++p) {
            const Part& part = m_board.parts[p];
            // A toggle starts out unlocked, as if its last flip were long past.
            if (part.kind == Part::Kind::Plate && part.mode == Part::Mode::Toggle)
                s.vars[PartVar(int(p), 1)] = kToggleFreeHops;
            if (part.kind == Part::Kind::Lift)
                s.vars[PartVar(int(p), 1)] = m_board.lifts[size_t(part.lift)].up;
            // The slider's side: 1 for x, 2 for z, the same codes that its side parts write.
            if (part.kind == Part::Kind::Slider) s.vars[PartVar(int(p), 0)] = part.xSide ? 1 : 2;
        }
        for (size_t i = 0; i < m_board.portalsFree.size(); ++i)
            s.vars[size_t(m_portalVar) + i] = m_board.portalsFree[i];
        // Blocks that start on a plate press it; the cube's first contacts are those of its start.
        for (const Cell& b : s.blocks)
            if (const auto t = TileAt(s, b); t && t->blockPlate >= 0) EnterCube(s, t->blockPlate);
        m_dead = false;
        // Standing on the start counts as a landing, so a diamond there is collected and its parts
        // are pressed.
        Land(s, false, 0);
        SettleAll(s);
        return s;
    }

    // The value of `taken` once the board is cleared: three diamonds give binary 111, or 7.
    // Shifting a 32-bit value by 32 is undefined, hence the separate case.
    uint32_t AllDiamonds() const {
        return m_board.diamonds.size() >= 32 ? ~0u : (1u << m_board.diamonds.size()) - 1;
    }

    /// Applies one swipe to `s`.
    Outcome Apply(State& s, Swipe swipe) const {
        // An earlier push may have pressed or released a plate that took away the tile under the
        // cube. That shows only here, at the next swipe.
        const auto here = TileAt(s, s.cube);
        if (!here) return Outcome::Dead;
        const Cell target = Step(s.cube, swipe);
        const auto there = TileAt(s, target);
        if (!there) return Outcome::Nothing;
        // A lift still moving after a press: the hop must work from where it was and where it goes.
        std::vector<float> tops = {here->top};
        // The tile's top already includes the last step, so taking that step back gives the old
        // height. A lift that rose from 0 to 0.3 is tried from both 0.3 and 0.
        if (here->lift >= 0 && s.vars[LiftVar(here->lift, 2)])
            tops.push_back(here->top - LiftDirection(s, here->lift) * kLiftStep);
        Outcome kind = Outcome::Nothing;
        for (size_t i = 0; i < tops.size(); ++i) {
            const Outcome k = HopKind(s, *there, target, tops[i]);
            if (i > 0 && k != kind)
                return Outcome::Dead;  // the pace decides: no steady player can rely on it
            kind = k;
        }
        if (kind == Outcome::Nothing) return kind;
        const float d = there->top - here->top;
        // A push returns before the counters below are touched: it does not bring a toggle closer
        // to unlocking and does not bring a moving lift to rest.
        if (kind == Outcome::Push)
            return Push(s, target, swipe, d, Has(s.blocks, target)) ? Outcome::Push : Outcome::Nothing;

        m_dead = false;
        // The hop is counted before its landing. A flip sets the count to 0, so the seventh hop
        // after it finds 7 and may flip again, while the sixth finds 6 and is still in doubt.
        for (size_t p = 0; p < m_board.parts.size(); ++p) {
            const Part& part = m_board.parts[p];
            if (part.kind == Part::Kind::Plate && part.mode == Part::Mode::Toggle) {
                int8_t& lock = s.vars[PartVar(int(p), 1)];
                if (lock < kToggleFreeHops) ++lock;
            }
            if (part.kind == Part::Kind::Lift) s.vars[PartVar(int(p), 2)] = 0;
        }
        const bool alongX = swipe == Swipe::RightForward || swipe == Swipe::LeftBack;
        // The old cell is released before the new one is pressed, with the cube still on the old
        // cell. Swapping the two would let a release undo what the landing has just set.
        Leave(s, s.cube, alongX);
        s.cube = target;
        // A portal may carry the cube on, so the checks below look at s.cube and not at the
        // target.
        Land(s, alongX, 0);
        SettleAll(s);
        if (m_dead) return Outcome::Dead;
        // Checked only after the animators have come to rest, as they may have hidden or moved the
        // tile just landed on.
        if (!TileAt(s, s.cube)) return Outcome::Dead;
        if (s.cube == m_board.finish) return s.taken == AllDiamonds() ? Outcome::Win : Outcome::Dead;
        return Outcome::Hop;
    }

  private:
    // Sorts a swipe by the rise d to the next tile. With a tile 2 thick, d from -0.79 to 1.21
    // meets it at all; from 0.8 up, or with a block on it, the swipe is a push; otherwise d from
    // -0.785 to 0.615 is a hop if the tile can be landed on. A rise of 0.7 is thus neither. The
    // block test comes before the landable test, so a block can be pushed off a tile the cube
    // cannot stand on.
    Outcome HopKind(const State& s, const Tile& there, Cell target, float hereTop) const {
        const float d = there.top - hereTop;
        if (d < -kProbeDepth - kEps || d > there.thickness - kProbeDepth + kEps) return Outcome::Nothing;
        if (d >= kWall - kEps || Has(s.blocks, target)) return Outcome::Push;
        if (!there.landable) return Outcome::Nothing;
        if (std::abs(there.top + 0.1f - (hereTop + 0.1f - kReachBias)) > kReach + kEps)
            return Outcome::Nothing;
        return Outcome::Hop;
    }

    // ---- state layout ----
    size_t AnimState(int a) const { return size_t(m_animatorVar + 2 * a); }
    size_t AnimParams(int a) const { return size_t(m_animatorVar + 2 * a + 1); }
    size_t PartVar(int p, int i) const { return size_t(m_partVar + 3 * p + i); }
    // A tile knows only its lift index, while the steps are kept with the lift's part, so the part
    // is looked up first.
    size_t LiftVar(int lift, int i) const {
        for (size_t p = 0; p < m_board.parts.size(); ++p)
            if (m_board.parts[p].kind == Part::Kind::Lift && m_board.parts[p].lift == lift)
                return PartVar(int(p), i);
        return 0;
    }
    // The direction of the last step: up is 1, down is -1. Press settles it before it moves the
    // lift.
    int LiftDirection(const State& s, int lift) const { return s.vars[LiftVar(lift, 1)] ? 1 : -1; }

    // ---- animators ----
    /// Follows the animator's transitions; those on an exit time only `atRest` (after the hop).
    void Settle(State& s, int a, bool atRest = false) const {
        // Takes the first transition in list order that holds, then looks again from the new
        // state, so one change can pass through several states.
        int8_t& state = s.vars[AnimState(a)];
        if (state == 0) return;
        const Controller& c = m_board.controllers[size_t(m_board.animators[size_t(a)].controller)];
        // The byte is made unsigned before it is widened; otherwise a set bit 7 would fill all the
        // higher bits.
        const uint32_t params = uint8_t(s.vars[AnimParams(a)]);
        // Ends a loop of transitions that keep holding, such as two states that lead to each other
        // without conditions.
        for (int guard = 0; guard < 8; ++guard) {
            const Controller::Transition* taken = nullptr;
            for (const Controller::Transition& t : c.transitions) {
                // States are stored plus one, hence the minus one. An any-state transition into
                // the current state is passed over, or it would be taken again and again and hide
                // those after it.
                if (t.from >= 0 ? t.from != state - 1 : t.to == state - 1) continue;
                if (t.exitTime && !atRest) continue;
                bool holds = true;
                // All conditions must hold, and one on an unknown parameter never does. A
                // transition without conditions holds at once.
                for (const auto& [param, value] : t.conditions)
                    if (param < 0 || (((params >> param) & 1u) != 0) != value) holds = false;
                if (holds) {
                    taken = &t;
                    break;
                }
            }
            if (!taken) return;
            state = int8_t(taken->to + 1);
        }
    }

    // Brings the driven animators to rest once a hop or block push is over, now with exit times
    // allowed.
    void SettleAll(State& s) const {
        for (int a : m_driven) Settle(s, a, true);
    }

    // Settles at once, so the next effect and any later look at the tiles see the new state. Exit
    // times wait for SettleAll. On an animator that is not playing, only the bit is kept.
    void SetParameter(State& s, int a, int parameter, bool value) const {
        int8_t& params = s.vars[AnimParams(a)];
        params = int8_t(value ? (params | (1 << parameter)) : (params & ~(1 << parameter)));
        Settle(s, a);
    }

    // Applies effects in list order; the order matters, since each parameter change moves its
    // animator straight away.
    void Run(State& s, const std::vector<Effect>& effects) const {
        for (const Effect& e : effects) {
            if (e.target < 0) continue;
            switch (e.op) {
                case Effect::Op::SetParameter:
                    SetParameter(s, e.target, e.parameter, e.value);
                    break;
                case Effect::Op::EnableAnimator:
                    // An animator already playing keeps its state. One that starts does so from
                    // its default state, with the parameters set while it was off.
                    if (s.vars[AnimState(e.target)] == 0) {
                        const Controller& c =
                            m_board.controllers[size_t(m_board.animators[size_t(e.target)].controller)];
                        s.vars[AnimState(e.target)] = int8_t(c.defaultState + 1);
                        Settle(s, e.target);
                    }
                    break;
                case Effect::Op::SetActive:
                    // An object without a slot has fixed activeness, so there is nothing to
                    // change.
                    if (m_objectVar[size_t(e.target)] >= 0)
                        s.vars[size_t(m_objectVar[size_t(e.target)])] = e.value;
                    break;
                case Effect::Op::FreePortal:
                    s.vars[size_t(m_portalVar + e.target)] = 1;
                    break;
                case Effect::Op::FreezeBlocks:
                    // No effect clears this again: once frozen, blocks stay put for the rest of
                    // the run.
                    s.vars[size_t(m_frozenVar)] = 1;
                    break;
                case Effect::Op::StopGroundPlate:
                    // Marks the ground plate on the target object as stopped; Press and Release
                    // then leave its effects alone.
                    for (size_t p = 0; p < m_board.parts.size(); ++p)
                        if (m_board.parts[p].object == e.target &&
                            m_board.parts[p].kind == Part::Kind::GroundPlate)
                            s.vars[PartVar(int(p), 0)] = 1;
                    break;
            }
        }
    }

    // ---- presence of tiles and parts ----
    bool ObjectActive(const State& s, int o) const {
        // Switched objects are read from the state, the others from the board as loaded.
        return m_objectVar[size_t(o)] >= 0 ? s.vars[size_t(m_objectVar[size_t(o)])] != 0
                                           : m_board.objects[size_t(o)].active;
    }
    // All needs must hold, so an empty list means present.
    bool Present(const State& s, const std::vector<Presence>& needs) const {
        for (const Presence& p : needs) {
            if (p.animator < 0) {
                if (!ObjectActive(s, p.object)) return false;
                continue;
            }
            // State 2 is stored as 3 and tests bit 8. If shownIn has that bit, the object counts
            // as active whatever its own switch says; if neither mask has it, the object's own
            // activeness decides. The placedIn test comes first, as a tile moved elsewhere is not
            // here even when shown.
            const uint32_t bit = 1u << s.vars[AnimState(p.animator)];
            if (!(p.placedIn & bit)) return false;
            if (p.shownIn & bit) continue;
            if ((p.hiddenIn & bit) || !ObjectActive(s, p.object)) return false;
        }
        return true;
    }

    // ---- the parts ----
    /// The general plate's `available`, or none when the player's pace decides it.
    std::optional<bool> Available(const State& s, int p) const {
        // Only toggles lock. The result is either true or empty, and callers treat empty as a
        // press whose effect cannot be known.
        if (m_board.parts[size_t(p)].mode != Part::Mode::Toggle) return true;
        const int lock = s.vars[PartVar(p, 1)];
        if (lock >= kToggleFreeHops) return true;
        return std::nullopt;
    }
    void SetControlled(State& s, const Part& part, bool on) const {
        if (part.animator >= 0) SetParameter(s, part.animator, part.parameter, on);
    }
    bool Controlled(const State& s, const Part& part) const {
        return part.animator >= 0 && ((s.vars[AnimParams(part.animator)] >> part.parameter) & 1);
    }
    // Counts a body onto a general plate, be it the cube or a block. An undecided press loses the
    // run only if the plate controls an animator, since otherwise nothing hangs on it.
    void EnterCube(State& s, int p) const {
        const Part& part = m_board.parts[size_t(p)];
        ++s.vars[PartVar(p, 0)];
        const auto available = Available(s, p);
        if (!available) {
            if (part.animator >= 0) m_dead = true;
            return;
        }
        if (*available) SetControlled(s, part, true);
    }
    // Switches the plate off only when the last body leaves: of two pressers, the first to go
    // brings the count to 1 and changes nothing. The count does not go below zero.
    void ExitCube(State& s, int p) const {
        const Part& part = m_board.parts[size_t(p)];
        int8_t& pressers = s.vars[PartVar(p, 0)];
        if (pressers > 0) --pressers;
        if (pressers > 0) return;
        const auto available = Available(s, p);
        if (!available) {
            if (part.animator >= 0) m_dead = true;
            return;
        }
        if (*available) SetControlled(s, part, false);
    }

    // The cube's press on one part. `alongX` and `depth` matter only to portals and jump points,
    // which pass them on to the next landing.
    void Press(State& s, int p, bool alongX, int depth) const {
        const Part& part = m_board.parts[size_t(p)];
        switch (part.kind) {
            case Part::Kind::Plate:
                if (part.general && part.mode == Part::Mode::Toggle) {
                    const auto available = Available(s, p);
                    if (!available) {
                        if (part.animator >= 0) m_dead = true;
                    } else {
                        // An accepted flip restarts the lock and turns the controlled parameter to
                        // its opposite.
                        s.vars[PartVar(p, 1)] = 0;
                        SetControlled(s, part, !Controlled(s, part));
                    }
                } else if (part.general) {
                    EnterCube(s, p);
                } else {
                    SetControlled(s, part, true);
                }
                Run(s, part.press);
                break;
            case Part::Kind::Switch:
                // A one-time switch remembers its first press; the others run their effects on
                // each press.
                if (part.once && s.vars[PartVar(p, 0)]) break;
                s.vars[PartVar(p, 0)] = 1;
                Run(s, part.press);
                break;
            case Part::Kind::GroundPlate:
                if (!s.vars[PartVar(p, 0)]) Run(s, part.press);
                break;
            case Part::Kind::PathCube: {
                // Landing on a red cube does nothing here, as it acts when left. A green one
                // counts once until a red cube resets the path.
                if (part.red || s.vars[PartVar(p, 0)]) break;
                s.vars[PartVar(p, 0)] = 1;
                const Checker& k = m_board.checkers[size_t(part.checker)];
                if (k.onActive.empty()) break;  // a checker that opens nothing need not count
                int8_t& count = s.vars[size_t(m_checkerVar + part.checker)];
                // The count stops at the number needed. With three needed, the third green cube
                // runs the effects, and a fourth runs them again.
                if (count < k.numToActive) ++count;
                if (count >= k.numToActive) Run(s, k.onActive);
                break;
            }
            case Part::Kind::Portal:
            case Part::Kind::JumpPoint:
                if (part.kind == Part::Kind::Portal && !s.vars[size_t(m_portalVar + part.portal)]) break;
                // The first landing has depth 0 and each carry adds one, so four carries in a row
                // are allowed and a fifth ends the run. Without this, two portals leading to each
                // other would recurse without end.
                if (depth > 3) {
                    m_dead = true;  // carried back and forth
                    break;
                }
                // Being carried counts as leaving this cell and landing on the exit, so the other
                // parts here are released and those at the exit are pressed.
                Leave(s, s.cube, alongX);
                s.cube = part.exit;
                Land(s, alongX, depth + 1);
                break;
            case Part::Kind::Lift: {
                const Lift& lift = m_board.lifts[size_t(part.lift)];
                // The height before this press. With ends at 0 and 0.9, starting at 0 and set to
                // go down, the first press turns the lift upward to 0.3, the third reaches 0.9,
                // and the fourth turns it back to 0.6. The small margin absorbs the rounding of
                // 0.3 times the steps.
                const float y = lift.startY + kLiftStep * s.vars[PartVar(p, 0)];
                if (y >= lift.yUp - 1e-3f || y <= lift.yDown + 1e-3f)
                    s.vars[PartVar(p, 1)] = !s.vars[PartVar(p, 1)];
                s.vars[PartVar(p, 0)] = int8_t(s.vars[PartVar(p, 0)] + (s.vars[PartVar(p, 1)] ? 1 : -1));
                s.vars[PartVar(p, 2)] = 1;
                break;
            }
            case Part::Kind::SliderSide:
                // Only notes the side; the slider's animator moves when the cube lands on the
                // slider itself.
                if (part.slider >= 0) s.vars[PartVar(part.slider, 0)] = part.xSide ? 1 : 2;
                break;
            case Part::Kind::Slider: {
                const int a = part.animator;
                if (a < 0) break;
                const Controller& c = m_board.controllers[size_t(m_board.animators[size_t(a)].controller)];
                // Sets a parameter by name and skips names the controller does not have. Each call
                // settles the animator, so the exits are cleared before an enter is set.
                auto set = [&](const char* name, bool v) {
                    if (const int i = c.Parameter(name); i >= 0)
                        Run(s, {{Effect::Op::SetParameter, a, i, v}});
                };
                set("XSideExit", false), set("ZSideExit", false);
                set(s.vars[PartVar(p, 0)] == 1 ? "XSideEnter" : "ZSideEnter", true);
                break;
            }
            case Part::Kind::Trap:
                m_dead = true;
                break;
        }
    }

    // The counterpart of Press, run for the parts on the cell being left. Kinds not listed have
    // nothing to undo.
    void Release(State& s, int p, bool alongX) const {
        const Part& part = m_board.parts[size_t(p)];
        switch (part.kind) {
            case Part::Kind::Plate:
                if (part.general) {
                    // Only Hold plates count the cube off again; Latch and Toggle keep what they
                    // set.
                    if (part.mode == Part::Mode::Hold) ExitCube(s, p);
                } else if (part.mode == Part::Mode::Hold || part.mode == Part::Mode::AnyBodyHold) {
                    SetControlled(s, part, false);
                }
                break;
            case Part::Kind::GroundPlate:
                if (!s.vars[PartVar(p, 0)]) Run(s, part.leave);
                break;
            case Part::Kind::PathCube:
                if (part.red) {
                    // Leaving a red cube clears the count and the marks of all cubes under the
                    // same checker, so the path must be walked anew.
                    const Checker& k = m_board.checkers[size_t(part.checker)];
                    s.vars[size_t(m_checkerVar + part.checker)] = 0;
                    for (size_t q = 0; q < m_board.parts.size(); ++q)
                        if (m_board.parts[q].kind == Part::Kind::PathCube &&
                            m_board.parts[q].checker == part.checker)
                            s.vars[PartVar(int(q), 0)] = 0;
                    Run(s, k.onReset);
                }
                break;
            case Part::Kind::Slider: {
                const int a = part.animator;
                if (a < 0) break;
                const Controller& c = m_board.controllers[size_t(m_board.animators[size_t(a)].controller)];
                auto set = [&](const char* name, bool v) {
                    if (const int i = c.Parameter(name); i >= 0)
                        Run(s, {{Effect::Op::SetParameter, a, i, v}});
                };
                set("XSideEnter", false), set("ZSideEnter", false);
                set(alongX ? "XSideExit" : "ZSideExit", true);
                break;
            }
            default:
                break;
        }
    }

    /// The cube arrives on its cell: every part there that is present reacts, in scene order.
    void Land(State& s, bool alongX, int depth) const {
        // Keeps the cell landed on, because a portal pressed below changes s.cube.
        const Cell at = s.cube;
        for (size_t i = 0; i < m_board.diamonds.size(); ++i)
            if (m_board.diamonds[i] == at) s.taken |= 1u << i;
        // Which parts are there is settled before any of them acts.
        auto [first, last] = m_board.partsAt.equal_range(at);
        // One bit per part on the cell, in scene order, which limits a landing to the first 64
        // parts. Both loops must count n alike for the bits to match.
        uint64_t present = 0;
        int n = 0;
        for (auto it = first; it != last && n < 64; ++it, ++n)
            if (PartThere(s, it->second)) present |= uint64_t(1) << n;
        n = 0;
        for (auto it = first; it != last && n < 64; ++it, ++n) {
            if (s.cube != at) break;  // carried away by a portal
            if (present >> n & 1) Press(s, it->second, alongX, depth);
        }
    }
    // Unlike Land, presence is tested just before each release, so one part's release can decide
    // whether the next still reacts.
    void Leave(State& s, Cell at, bool alongX) const {
        auto [first, last] = m_board.partsAt.equal_range(at);
        for (auto it = first; it != last; ++it)
            if (PartThere(s, it->second)) Release(s, it->second, alongX);
    }
    // Power is worked out afresh from where the pipe pieces lie, so a gate follows a pipe push at
    // once.
    bool PartThere(const State& s, int p) const {
        const Part& part = m_board.parts[size_t(p)];
        return (part.gate < 0 || Powered(s)) && Present(s, part.needs);
    }

    /// A block arriving on a tile: the level plates that answer any body (the ground plate only a "pusher").
    void BlockArrives(State& s, Cell at) const {
        auto [first, last] = m_board.partsAt.equal_range(at);
        for (auto it = first; it != last; ++it) {
            const Part& part = m_board.parts[size_t(it->second)];
            if (!PartThere(s, it->second)) continue;
            if (part.kind == Part::Kind::GroundPlate && m_board.blocksArePushers) Run(s, part.press);
            if (part.kind == Part::Kind::Plate && part.mode == Part::Mode::AnyBodyHold)
                SetControlled(s, part, true);
        }
    }

    // Pushes what lies on the target one cell further in the same direction: the block if there is
    // one, otherwise a pipe piece. With neither, the rise is just a wall and the push fails.
    bool Push(State& s, Cell target, Swipe swipe, float d, bool blocked) const {
        const Cell dest = Step(target, swipe);
        // Both tiles are copies taken before the move, so their plates are still known if the
        // release below makes a tile vanish.
        const auto from = TileAt(s, target);
        const auto to = TileAt(s, dest);
        if (!to || !from) return false;
        if (blocked) {
            if (Has(s.blocks, dest) || s.vars[size_t(m_frozenVar)])
                return false;  // a switched-off block stays
            if (!m_board.blocksCanJump && std::abs(to->top - from->top) > kLevel) return false;
            m_dead = false;
            Move(s.blocks, target, dest);
            // Off the old plate first, then onto the new one. Where both cells share a plate with
            // no other presser, it goes off and on again, and its animator follows both changes.
            if (from->blockPlate >= 0) ExitCube(s, from->blockPlate);
            if (to->blockPlate >= 0) EnterCube(s, to->blockPlate);
            BlockArrives(s, dest);
            SettleAll(s);
            if (m_dead) return false;
        } else {
            // Without a block, Push is reached only from a rise of 0.8 up, so pieces move for
            // rises from 0.8 to 1.2.
            if (!Has(s.pipes, target) || d > kSideReach + kEps) return false;
            // Pipe beds are compared by their middles, not their tops: a top of 1 with thickness 2
            // and a top of 0.5 with thickness 1 both have their middle at 0 and count as level.
            if (std::abs(to->centre() - from->centre()) > kLevel) return false;
            if (to->pipeBed && PipeBedTaken(s, dest)) return false;
            Move(s.pipes, target, dest);
        }
        return true;
    }

    // The source and the end fill their beds like pieces do. On a board without them the
    // comparison is simply false.
    bool PipeBedTaken(const State& s, Cell c) const {
        return Has(s.pipes, c) || m_board.source == c || m_board.end == c;
    }

    // Needs the list sorted.
    static bool Has(const std::vector<Cell>& cells, Cell c) {
        return std::binary_search(cells.begin(), cells.end(), c);
    }
    // `from` must be in the list, which callers check with Has, since the search would otherwise
    // hit another entry or the end. Sorting again restores the order that Has and Key rely on.
    static void Move(std::vector<Cell>& cells, Cell from, Cell to) {
        *std::lower_bound(cells.begin(), cells.end(), from) = to;
        std::sort(cells.begin(), cells.end());
    }

    // Pieces keep two neighbours, so a pulse follows a chain only where it does not branch: from the
    // source's one neighbour, piece to piece while each touches at most the one before and one after,
    // until the last piece, which must touch the end.
    bool Powered(const State& s) const {
        if (!m_board.source || !m_board.end) return false;
        // Pieces and the source count as neighbours, but the end does not; it is looked for only
        // beside the last piece.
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
        // Bounds the walk by the number of pieces. In a straight chain of three, the third step
        // finds no way on and looks for the end.
        for (size_t steps = 0; steps <= s.pipes.size(); ++steps) {
            const std::vector<Cell> around = neighbours(piece);
            // The piece before and the piece after make two; a third neighbour is a branch and
            // stops the pulse.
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

    /// The tile the cube or a block would stand on at `c`, with a lift at its present height.
    std::optional<Tile> TileAt(const State& s, Cell c) const {
        // Several tiles may share a cell, and the first one present in list order wins. The result
        // is a copy, so raising it by the lift's steps leaves the board as it was.
        auto it = m_board.tiles.find(c);
        if (it == m_board.tiles.end()) return std::nullopt;
        for (const Tile& t : it->second) {
            if (t.gate >= 0 && !Powered(s)) continue;
            if (!Present(s, t.needs)) continue;
            Tile out = t;
            if (t.lift >= 0) out.top += kLiftStep * s.vars[LiftVar(t.lift, 0)];
            return out;
        }
        return std::nullopt;
    }

    // Only a reference is kept, so a temporary Board must not be passed in.
    const Board& m_board;
    // An object's slot in vars, or -1 if no part switches it.
    std::vector<int> m_objectVar;
    int m_animatorVar = 0, m_partVar = 0, m_checkerVar = 0, m_portalVar = 0, m_frozenVar = 0, m_vars = 0;
    std::vector<int> m_driven;
    mutable bool m_dead = false;  // set by a part while a swipe is applied: a trap, or a pace-dependent press
};

}  // namespace

// Solution files name swipes by these words, so changing one makes existing files unreadable.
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

// Returns a way to win with the fewest hops, or nothing if no win can be reached. The swipes
// include the pushes; the hop count does not.
std::optional<Solution> Solve(const Board& board) {
    const Model model(board);
    // The cheapest way found so far to one state: its cost, the state before and the swipe between
    // them.
    struct Node {
        int hops = 0;
        const std::string* parent = nullptr;  // the key of the state before (the map's keys stay put)
        Swipe swipe = Swipe::RightForward;
        bool done = false;
    };
    // Pushes cost no move: a 0-1 breadth-first search, pushes to the front of the queue. It ends once the
    // states left cost more than the win found.
    std::unordered_map<std::string, Node> seen;
    // Each waiting state comes with a pointer to its own key in `seen`, which serves as the parent
    // link for the states it leads to.
    std::deque<std::pair<State, const std::string*>> open;
    const State first = model.Initial();
    const std::string* start = &seen.emplace(first.Key(), Node{}).first->first;
    const std::string* win = nullptr;
    open.push_back({first, start});
    while (!open.empty()) {
        auto [state, key] = std::move(open.front());
        open.pop_front();
        Node& node = seen[*key];
        // A state is queued again when a cheaper way to it turns up, so it may come out more than
        // once; only the first time counts.
        if (node.done) continue;
        node.done = true;
        const int hops = node.hops;
        if (win && seen[*win].hops <= hops) break;
        for (Swipe w : kSwipes) {
            // Apply changes the state in place, even for swipes that are then thrown away, so each
            // swipe gets its own copy.
            State next = state;
            const Outcome o = model.Apply(next, w);
            if (o == Outcome::Nothing || o == Outcome::Dead) continue;
            const int cost = hops + (o == Outcome::Push ? 0 : 1);
            // All wins share one entry, as it does not matter how the board looks afterwards. A
            // real key holds at least four integers, so it cannot equal this short word.
            auto [it, added] = seen.try_emplace(o == Outcome::Win ? std::string("win") : next.Key());
            // A new entry starts with 0 hops, so `added` has to be tested first. Equal cost is
            // turned away as well, which keeps the start's entry intact and the parent links free
            // of loops.
            if (!added && it->second.hops <= cost) continue;
            it->second = {cost, key, w, false};
            if (o == Outcome::Win) {
                win = &it->first;
                continue;
            }
            // A push costs the same as the state in hand and goes to the front, a hop costs one
            // more and goes to the back. This keeps the queue in order of cost.
            if (o == Outcome::Push)
                open.push_front({std::move(next), &it->first});
            else
                open.push_back({std::move(next), &it->first});
        }
    }
    if (!win) return std::nullopt;
    Solution out;
    out.hops = seen[*win].hops;
    // Follows the parents from the win back to the start, which gives the swipes last to first.
    for (const std::string* k = win; k != start; k = seen[*k].parent) out.swipes.push_back(seen[*k].swipe);
    std::reverse(out.swipes.begin(), out.swipes.end());
    return out;
}

// Plays swipes until a win, a loss or the end of the list. A swipe that does nothing is passed
// over without counting. The problem text can be set even when `won` is true, so callers must look
// at both.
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

// Reads the swipes from a solution file, or sets `error` and returns nothing if the file cannot be
// opened or names an unknown swipe. A file without swipes gives an empty list, not an error.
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
        // A swipe line has a first word, the word swipe and a direction, as in "120 swipe
        // LeftBack". The first word is checked only for a leading #, so order in the file alone
        // decides. Shorter lines and other kinds are skipped.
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

// Gives one entry per StarLevel in catalogue order. A level that fails does not stop the rest, but
// an unreadable catalogue gives a single entry with the reason.
std::vector<LevelCheck> CheckCatalogue(const std::filesystem::path& contentDir) {
    std::vector<LevelCheck> out;
    std::ifstream in(contentDir / "assets" / "levels" / "level_group.json");
    nlohmann::json catalogue;
    try {
        // A missing file ends up in the handler too, because parsing a stream that did not open
        // throws.
        catalogue = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        out.push_back(
            {"level_group.json", "", -1, -1, -1, {std::string("the catalogue cannot be read: ") + e.what()}});
        return out;
    }
    for (const nlohmann::json& a : catalogue.value("assets", nlohmann::json::array())) {
        if (a.value("type", "") != "StarLevel") continue;
        LevelCheck c;
        c.scene = a.value("levelSceneName", "");
        // A level without a limit gets -1, which is below any optimum and so is reported further
        // down.
        c.limit = a.value("maximumPlayerMoveToGetChallege", -1);
        const BoardRead read = ReadBoard(contentDir, c.scene);
        // A broken scene is a problem, while one with parts the model does not cover is only
        // marked as skipped.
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
        // Does not end the check: the solution file is still played, so a level can be listed with
        // both faults.
        if (c.limit < c.optimum)
            c.problems.push_back(c.scene + ": move limit " + std::to_string(c.limit) +
                                 " is below the fewest hops " + std::to_string(c.optimum));
        std::string error;
        const auto swipes = ReadSolutionSwipes(contentDir / "solutions" / (c.scene + ".txt"), error);
        if (!swipes) {
            c.problems.push_back(c.scene + ": " + error);
        } else {
            const Replay r = Play(*read.board, *swipes);
            c.solutionHops = r.hops;
            // Only the first fault of the solution is reported, in the order of not winning, over
            // the limit and longer than needed. A win followed by further swipes counts as not
            // winning here.
            if (!r.won || !r.problem.empty())
                c.problems.push_back(c.scene + ": the solution does not win on the board: " + r.problem);
            else if (r.hops > c.limit)
                c.problems.push_back(c.scene + ": the solution's " + std::to_string(r.hops) +
                                     " hops exceed the limit " + std::to_string(c.limit));
            else if (r.hops > c.optimum)
                c.problems.push_back(c.scene + ": the solution takes " + std::to_string(r.hops) +
                                     " hops where " + std::to_string(c.optimum) + " win");
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace marbo::solver

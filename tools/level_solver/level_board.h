#pragma once
// The hop model of a level board, read straight from its scene file and the templates it copies: tiles with
// their heights, the cube's start, the diamonds, the finish, pushable blocks, pipe pieces with their source
// and end, and the untimed parts that change the board as the cube lands and leaves: plates and switches,
// path cubes and their checkers, portals and jump points, the stepping lift, the sliding block and hiding
// traps. Parts drive objects: they switch objects on and off, set animator parameters and enable animators;
// an animator's controller shows, hides or moves the tiles below its object by its "active" and
// "localPosition" curves.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marbo::solver {

/// A board cell: world x and z of a tile's middle.
using Cell = std::pair<int, int>;

/// What switches a group of tiles on besides objects and animators: a powered pipe end.
struct Gate {
    enum class Kind { EndPowered } kind = Kind::EndPowered;
};

/// An animator state machine, reduced to what moves tiles: per state the objects below the animator that it
/// switches on or off and moves, by their path; transitions on bool parameters.
struct Controller {
    struct State {
        /// The value a state leaves (its last key); for a state that passes on by itself once played (a
        /// bridge sinking) the value it starts with, as it lasts while the cube's hop goes on.
        std::map<std::string, bool> active;
        std::map<std::string, Cell> offset;   // localPosition x and z it leaves, by path
        std::map<std::string, float> height;  // localPosition y it leaves, by path
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::vector<std::pair<int, bool>> conditions;  // parameter, value it needs
        bool canTransitionToSelf = false;
        bool exitTime = false;  // taken once the state has played, so at rest after a hop
    };
    std::vector<std::string> parameters;
    uint32_t defaults = 0;
    int defaultState = 0;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int Parameter(const std::string& name) const;
};

/// An animator on a scene object.
struct AnimatorDef {
    int object = -1;
    int controller = -1;
    bool enabled = true;
};

/// A scene object that parts refer to or that holds tiles.
struct ObjectDef {
    std::string path;
    int parent = -1;
    bool active = true;
    int animator = -1;
    /// Some part switches it on or off (its activeness is part of the state).
    bool switched = false;
};

/// One condition a tile needs to exist: an object up its chain is active. With `animator`, that animator's
/// state decides where it has an "active" curve for the object (`shownIn`, `hiddenIn`: state bits, bit 0 =
/// not playing, bit s+1 = state s); elsewhere the object's own activeness does.
struct Presence {
    int object = -1;
    int animator = -1;
    uint32_t shownIn = 0;
    uint32_t hiddenIn = 0;
    /// Only where the animator is in one of these states (the tile is moved elsewhere in the others).
    uint32_t placedIn = ~0u;
};

struct Tile {
    float top = 0;
    float thickness = 2;
    /// The cube can land here (the tile has `Platforms`).
    bool landable = true;
    /// Tagged "ZaminCheckEmpty": one pipe piece at a time.
    bool pipeBed = false;
    /// Tagged "cubeNoCenterButtonTop": a block on it presses its general plate.
    int blockPlate = -1;
    /// Exists only while this gate is on (index into Board::gates), or always (−1).
    int gate = -1;
    std::vector<Presence> needs;
    /// The stepping lift this tile is (index into Board::lifts), or −1.
    int lift = -1;
    float centre() const { return top - thickness * 0.5f; }
};

/// One change a part makes to the board's objects.
struct Effect {
    enum class Op {
        SetParameter,
        EnableAnimator,
        SetActive,
        FreePortal,
        StopGroundPlate,
        FreezeBlocks
    } op = Op::SetParameter;
    int target = -1;  // animator, object, portal or part
    int parameter = -1;
    bool value = true;
};

/// A part that reacts when the cube lands on its cell or leaves it.
struct Part {
    enum class Kind {
        Plate,        // cubeNoCenterButtonTop and the level plates of its shape
        PathCube,     // CubeCodes
        Portal,       // portal
        JumpPoint,    // NextPos
        Switch,       // a press runs its effects (ButtonLvl9, pushers, level triggers)
        Lift,         // buttonlvl22
        SliderSide,   // Laghzesh
        Slider,       // SliderCube_lvl7
        Trap,         // CubeHidingTrap, BladeTrap: the run is lost
        GroundPlate,  // buttomGround
    } kind = Kind::Plate;
    Cell cell{0, 0};
    /// The part's object, which must be active for it to act.
    int object = -1;
    std::string name;
    /// What must hold for the part to be there (its object and the animators above it, a powered pipe end).
    std::vector<Presence> needs;
    int gate = -1;

    /// Plates: Hold releases when the cube leaves, Latch never, Toggle flips on each press (locked for three
    /// seconds after an accepted flip), AnyBodyHold is pressed by any body and released by the cube.
    enum class Mode { Hold, Latch, Toggle, AnyBodyHold } mode = Mode::Hold;
    int animator = -1;  // the controlled animator ("bool"), or −1
    int parameter = -1;
    bool general = false;       // cubeNoCenterButtonTop: counts its pressers and honours `available`
    std::vector<Effect> press;  // on the cube's press, besides the plate's own
    std::vector<Effect> leave;  // on the cube's leave
    bool once = false;          // acts only the first time

    // Path cubes, portals, jump points, lifts and slider sides.
    bool red = false;
    int checker = -1;
    int portal = -1;
    Cell exit{0, 0};
    int lift = -1;
    bool xSide = false;
    int slider = -1;  // a side's slider part
};

/// A path checker: `numToActive` green cubes run `onActive`; a red cube's leave greys the path and runs
/// `onReset`.
struct Checker {
    int numToActive = 1;
    std::vector<Effect> onActive;
    std::vector<Effect> onReset;
};

/// The stepping lift: moves 0.3 per press between its two ends, reversing at them.
struct Lift {
    float startY = 0;  // local height of the tile at the start
    float yUp = 0, yDown = 0;
    bool up = false;
};

struct Board {
    std::string scene;
    std::map<Cell, std::vector<Tile>> tiles;
    Cell start{0, 0};
    Cell finish{0, 0};
    std::vector<Cell> diamonds;
    std::vector<Cell> blocks;
    bool blocksCanJump = false;
    /// Every block is named "pusher", the name the level-3 ground plate answers to.
    bool blocksArePushers = false;
    std::vector<Cell> pipes;
    std::optional<Cell> source;
    std::optional<Cell> end;
    std::vector<Gate> gates;

    std::vector<ObjectDef> objects;
    std::vector<AnimatorDef> animators;
    std::vector<Controller> controllers;
    std::vector<Part> parts;
    std::vector<Checker> checkers;
    std::vector<bool> portalsFree;  // at the start
    std::vector<Lift> lifts;
    /// Parts on every cell, in scene order.
    std::multimap<Cell, int> partsAt;
};

/// Either a board, or why the scene cannot be modelled (a missing file, a bad board, or parts the model
/// does not know: timed traps, moving platforms and the like).
struct BoardRead {
    std::optional<Board> board;
    std::string error;    // the scene is broken
    std::string skipped;  // the scene has parts the model does not cover
};

BoardRead ReadBoard(const std::filesystem::path& contentDir, const std::string& scene);

}  // namespace marbo::solver

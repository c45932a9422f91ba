/*
 * Checks the level solver on tiny boards written as JSON into a temporary content folder. A test
 * writes a scene, reads it back as a board, asks for the run with the fewest hops, and in several
 * cases replays swipes to see whether they win. The catalogue test goes one level up and compares
 * a level's move limit and recorded solution with that optimum. Scenes go to the same file "s", so
 * a board has to be read again after its scene is rewritten. Expected hop counts are worked out by
 * hand from the (x, z) tiles, with a push counting as no hop.
 */
#include "tools/level_solver/level_solver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace marbo::solver;

namespace {

// A content folder of its own per test: tile templates, a scene, a catalogue and a solution.
class LevelSolverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name goes into the folder name, so tests of this fixture don't read
        // each other's scenes.
        dir =
            std::filesystem::temp_directory_path() /
            ("marbo_solver_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reaches TearDown; clearing first keeps its leftover assets
        // and solutions out of this test.
        std::filesystem::remove_all(dir);
        // These two are the templates every test starts with. Scenes also name prefabs such as
        // Player, Finish and Block that get no template file here.
        Write("prefabs/Tile.json",
              R"({"name": "Tile", "components": [{"type": "BoxCollider"}, {"type": "Platforms"}]})");
        Write("prefabs/Bed.json",
              R"({"name": "Bed", "tag": "ZaminCheckEmpty", "components": [{"type": "BoxCollider"}]})");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writing to a path again replaces the file's whole text, which the tests rely on to change a
    // scene or catalogue halfway. The stream is a temporary, so the file is closed and complete
    // when the call returns.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    }
    /// A scene with a board of `rows` (thickness 2, kind "b" a pipe bed) and the extra objects.
    void Scene(const std::string& rows, const std::string& objects) {
        // `rows` is a list of quoted strings, the first being z = 0, with tiles counted along x
        // from 0; a dot leaves a gap and a number is the tile's height. `objects` follows a comma,
        // so it must hold at least one object or the JSON breaks.
        Write("scenes/s.json",
              R"({"objects": [{"generate": "Board", "thickness": 2, "kinds": {"b": "Bed"}, "rows": [)" +
                  rows + "]}, " + objects + "]}");
    }
    // Reads scene "s" as it stands on disk now. A failed read is recorded with the reader's error
    // or skip reason, and the test carries on with an empty board; a fatal assertion can't be used
    // in a function that returns a value.
    Board Read() {
        BoardRead r = ReadBoard(dir, "s");
        EXPECT_TRUE(r.board) << r.error << r.skipped;
        return r.board ? *r.board : Board{};
    }
    // Set in SetUp, and the root for the helpers as well as for the direct calls to the catalogue
    // check.
    std::filesystem::path dir;
};

// Swipes map to the grid as follows: RightForward is x − 1, LeftBack x + 1, RightBack z + 1 and
// LeftForward z − 1. The straight line from (2,0) to (0,0) is only two tiles long, but the block
// stands in it.
TEST_F(LevelSolverTest, HopsCountButPushesDoNotAndABlockMustBeMovedOutOfTheWay) {
    // Row z = 0: start (2,0), a block on (1,0), the finish (0,0); row z = 1 holds a diamond and a way round.
    Scene(R"("0 0 0", "0 0 0")",
          R"({"prefab": "Player", "position": [2, 0.1, 0]}, {"prefab": "Finish", "position": [0, 0, 0]},
             {"prefab": "Block", "position": [1, 0.5, 0]}, {"prefab": "Diamond", "position": [1, 0.3, 1]})");
    const Board board = Read();
    const auto best = Solve(board);
    // Stops here when there is no solution, since the lines below dereference the result.
    ASSERT_TRUE(best);
    // Around through (2,1), (1,1), (0,1), (0,0): four hops, the block never in the way.
    EXPECT_EQ(best->hops, 4);
    // Replaying the solver's own swipes checks that the hop count belongs to a run that really
    // wins.
    EXPECT_TRUE(Play(board, best->swipes).won);
    // Pushing the block first puts it on the finish, which the cube can then never land on.
    const Replay pushed = Play(board, {Swipe::RightForward, Swipe::RightBack, Swipe::RightForward,
                                       Swipe::RightForward, Swipe::LeftForward});
    // The first swipe moves the block from (1,0) to (0,0) while the cube stays on (2,0). The other
    // four take the cube to (2,1), (1,1) and (0,1), then aim it at the occupied finish.
    EXPECT_FALSE(pushed.won);
}

// The same line of pipe is tried twice, first with a gap that nothing can fill, then with a spare
// piece within reach. Only the second may have a solution, so the bridge must depend on the chain
// and not merely on being in the scene.
TEST_F(LevelSolverTest, TheBridgeOfAPipeEndExistsOnlyWhileTheChainIsWhole) {
    // Pipe beds at z = 0, 0.9 above the walkway z = 1: the source on (0,0), the end on (3,0), one piece
    // on (1,0); the end's bridge (3,2) leads to the finish (3,3).
    Scene(R"("1.9b 1.9b 1.9b 1.9b", "1 1 1 1", ". . . .", ". . . 1")",
          R"({"prefab": "Player", "position": [0, 1.1, 1]}, {"prefab": "Finish", "position": [3, 1, 3]},
             {"prefab": "PipeSource", "position": [0, 5.9, 0]},
             {"prefab": "PipeEnd", "position": [3, 5.9, 0], "components": [{"type": "EndCubeNoEneji", "EndCubeSensor": "Bridge"}]},
             {"prefab": "PipePiece", "position": [1, 5.9, 0]},
             {"generate": "Board", "name": "Bridge", "thickness": 2, "rows": ["1"], "origin": [3, 0, 2]})");
    // The chain runs along x from 0 to 3 and has nothing on (2,0). Without the bridge on (3,2), no
    // tile joins the walkway at z = 1 to the finish at z = 3.
    Board board = Read();
    EXPECT_FALSE(Solve(board)) << "one piece short of the end: no bridge";

    // A second piece on the bed (2,1) between the line and the walkway, pushed from the walkway into the
    // gap; the bridge is (3,3), the finish (3,4).
    Scene(R"("1.9b 1.9b 1.9b 1.9b", ". . 1.9b .", "1 1 1 1", ". . . .", ". . . 1")",
          R"({"prefab": "Player", "position": [0, 1.1, 2]}, {"prefab": "Finish", "position": [3, 1, 4]},
             {"prefab": "PipeSource", "position": [0, 5.9, 0]},
             {"prefab": "PipeEnd", "position": [3, 5.9, 0], "components": [{"type": "EndCubeNoEneji", "EndCubeSensor": "Bridge"}]},
             {"prefab": "PipePiece", "position": [1, 5.9, 0]}, {"prefab": "PipePiece", "position": [2, 5.9, 1]},
             {"generate": "Board", "name": "Bridge", "thickness": 2, "rows": ["1"], "origin": [3, 0, 3]})");
    // The spare bed pushes the walkway to z = 2, so the bridge and the finish each move one row
    // further than in the first scene.
    board = Read();
    const auto best = Solve(board);
    ASSERT_TRUE(best);
    // (0,2) → (1,2) → (2,2), push the piece at (2,1) to (2,0), → (3,2) → (3,3) bridge → (3,4) finish.
    EXPECT_EQ(best->hops, 5);
}

// Runs three catalogues in one folder: a limit that is too low, a solution that is too long, and a
// level the model can't judge. Each stage rewrites only the files it changes, so the rest carry
// over from the stage before.
TEST_F(LevelSolverTest, TheCatalogueCheckNamesLimitsBelowTheOptimumAndSlowSolutions) {
    // The start is (2,0) and the finish (0,0) with a free tile between, so the optimum is two hops
    // in the first two stages.
    Scene(R"("0 0 0")",
          R"({"prefab": "Player", "position": [2, 0.1, 0]}, {"prefab": "Finish", "position": [0, 0, 0]})");
    Write(
        "assets/levels/level_group.json",
        R"({"assets": [{"type": "StarLevel", "levelSceneName": "s", "maximumPlayerMoveToGetChallege": 1}]})");
    // This solution already takes the fewest hops, which leaves the limit of 1 as the thing to
    // complain about. The line starting with # is a remark, not a swipe.
    Write("solutions/s.txt", "# two hops\n30 swipe RightForward\n60 swipe RightForward\n");
    std::vector<LevelCheck> checks = CheckCatalogue(dir);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].optimum, 2);
    ASSERT_FALSE(checks[0].problems.empty());
    EXPECT_EQ(checks[0].problems[0], "s: move limit 1 is below the fewest hops 2");

    // A limit of 6 is above the optimum of 2, so the limit is no longer a problem.
    Write(
        "assets/levels/level_group.json",
        R"({"assets": [{"type": "StarLevel", "levelSceneName": "s", "maximumPlayerMoveToGetChallege": 6}]})");
    // The second swipe undoes the first: x goes 2, 1, 2, 1, 0, which makes four hops for a
    // distance of two.
    Write("solutions/s.txt",
          "30 swipe RightForward\n60 swipe LeftBack\n90 swipe RightForward\n120 swipe RightForward\n");
    checks = CheckCatalogue(dir);
    // Exactly one problem shows that the limit of 6 passed and that only the solution was named.
    ASSERT_EQ(checks[0].problems.size(), 1u);
    EXPECT_EQ(checks[0].problems[0], "s: the solution takes 4 hops where 2 win");

    // A timed part the model does not know: the level is left to the recorded solution.
    Write("prefabs/Blade.json", R"({"name": "Blade", "components": [{"type": "CubeLoopTrap"}]})");
    // The blade stands on the middle tile. The four-hop solution and the limit of 6 are still on
    // disk from the stage above.
    Scene(R"("0 0 0")",
          R"({"prefab": "Player", "position": [2, 0.1, 0]}, {"prefab": "Finish", "position": [0, 0, 0]},
                          {"prefab": "Blade", "position": [1, 0, 0]})");
    checks = CheckCatalogue(dir);
    // The reason names the object and the component type that stopped the reading. No problem is
    // listed beside it, although the same solution was reported a moment ago: without an optimum
    // there is nothing to compare it with.
    EXPECT_EQ(checks[0].skipped, "Blade (CubeLoopTrap)");
    EXPECT_TRUE(checks[0].problems.empty());
}

// Boards whose parts drive objects: plates, switches, path cubes, portals, the lift and hiding traps. Each
// row is one board: its rows (z = 0 first), the board's "cells", the other objects, and the fewest hops
// (−1: no way to win).
struct PartCase {
    // Shown with a failure through SCOPED_TRACE, so it has to tell the rows apart.
    const char* what;
    const char* rows;
    // A JSON object keyed by "x,z" that adds components to single tiles; a board without such
    // tiles needs "{}", not an empty string.
    const char* cells;
    // Spliced in after a comma, so it can't be empty.
    const char* objects;
    // The three coordinates without their brackets, which the test adds. The cube starts at (0,0)
    // in every row.
    const char* finish;
    // Counts detours as well as distance. In the red cube row the straight way is 5 hops, but the
    // expected way goes (1,0), (1,1), (2,1), (3,1), (3,0), (4,0), (5,0), which is 7.
    int fewest;
};

// A bridge tile at (2,0) below an object whose "Show" animator shows it while its "bool" is set.
#define BRIDGE(name)     \
    R"({"name": ")" name \
    R"(", "components": [{"type": "Animator", "controller": "Show"}], "children": [{"name": "Tiles", "active": false, "children": [{"prefab": "Tile", "position": [2, -1, 0], "scale": [1, 2, 1]}]}]})"

// The order matters: the test picks the toggle plate by its index, 2. The first three rows differ
// only in the plate's flags, so their results of −1, 3 and 3 come from how the plate treats its
// bridge.
const PartCase kPartCases[] = {
    {"a hold plate lets its bridge sink as the cube steps off it", R"("0 0 . 0")",
     R"({"1,0": {"components": [{"type": "cubeNoCenterButtonTop", "animatorAfterClick": "B", "backable": true}]}})",
     BRIDGE("B"), "3, 0, 0", -1},
    {"a latch plate keeps its bridge", R"("0 0 . 0")",
     R"({"1,0": {"components": [{"type": "cubeNoCenterButtonTop", "animatorAfterClick": "B"}]}})",
     BRIDGE("B"), "3, 0, 0", 3},
    {"a toggle plate lays its bridge on the first press", R"("0 0 . 0")",
     R"({"1,0": {"components": [{"type": "cubeNoCenterButtonTop", "animatorAfterClick": "B", "onAndOff": true}]}})",
     BRIDGE("B"), "3, 0, 0", 3},
    {"ButtonLvl9 swaps two bridges once", R"("0 0 . 0")",
     R"({"1,0": {"components": [{"type": "ButtonLvl9", "bridge1": "Old", "bridge2": "New", "cube": "Lock"}]}})",
     R"({"name": "Old"}, {"name": "Lock", "active": false},
        {"name": "New", "active": false, "children": [{"prefab": "Tile", "position": [2, -1, 0], "scale": [1, 2, 1]}]})",
     "3, 0, 0", 3},
    {"two green cubes open the way", R"("0 0 0 . 0")",
     R"({"1,0": {"components": [{"type": "CubeCodes", "cubeChecker": "Check"}]},
         "2,0": {"components": [{"type": "CubeCodes", "cubeChecker": "Check"}]}})",
     R"({"name": "Check", "components": [{"type": "WayCubeChecker_lvl19", "animator": "Way", "numToActive": 2}]},
        {"name": "Way", "components": [{"type": "Animator", "controller": "Open", "enabled": false}],
         "children": [{"name": "Tiles", "active": false, "children": [{"prefab": "Tile", "position": [3, -1, 0], "scale": [1, 2, 1]}]}]})",
     "4, 0, 0", 4},
    {"leaving the red cube greys the path: the way round it counts both greens",
     R"("0 0 0 0 . 0", ". 0 0 0 . .")",
     R"({"1,0": {"components": [{"type": "CubeCodes", "cubeChecker": "Check"}]},
         "2,0": {"components": [{"type": "CubeCodes", "cubeChecker": "Check", "red": true}]},
         "3,0": {"components": [{"type": "CubeCodes", "cubeChecker": "Check"}]}})",
     R"({"name": "Check", "components": [{"type": "WayCubeChecker_lvl17", "animator": "Stair", "numToActive": 2}]},
        {"name": "Stair", "components": [{"type": "Animator", "controller": "Show"}],
         "children": [{"name": "Tiles", "active": false, "children": [{"prefab": "Tile", "position": [4, -1, 0], "scale": [1, 2, 1]}]}]})",
     "5, 0, 0", 7},
    {"a closed portal carries the cube once a light plate frees it", R"("0 0 0 . . 0 0")",
     R"({"2,0": {"components": [{"type": "buttonLightLvl28", "otherPortal": "Gate", "otherPortalLight": "Light"}]}})",
     R"({"name": "Gate", "position": [1, 0.1, 0], "components": [{"type": "BoxCollider", "isTrigger": true},
         {"type": "portal", "otherPortal": "Exit", "free": false}]},
        {"name": "Exit", "position": [5, 0.1, 0]}, {"name": "Light", "active": false})",
     "6, 0, 0", 4},
    {"the sliding block opens the bridge of the side the cube came from", R"("0 . . 0")", "{}",
     R"({"name": "Slider", "components": [{"type": "Animator", "controller": "Slide"}], "children": [
         {"name": "Block", "prefab": "Tile", "position": [1, -1, 0], "scale": [1, 2, 1],
          "components": [{"type": "SliderCube_lvl7"}], "children": [
            {"name": "West", "position": [-1, 0.6, 0], "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "Laghzesh", "xSideEnter": true}]}]},
         {"name": "BridgeX", "active": false, "children": [{"prefab": "Tile", "position": [2, -1, 0], "scale": [1, 2, 1]}]}]})",
     "3, 0, 0", 3},
    {"a block pushed clear of the way", R"("0 0 0 0", ". . 0 .")", "{}",
     R"({"prefab": "Block", "name": "Block", "position": [1, 0.5, 0]})", "2, 0, 1", 3},
    {"leaving a red cube of the block's path switches the block off", R"("0 0 0 0", ". . 0 .")",
     R"({"0,0": {"components": [{"type": "CubeCodes", "cubeChecker": "Check", "red": true}]}})",
     R"({"prefab": "Block", "name": "Block", "position": [1, 0.5, 0]},
        {"name": "Check", "components": [{"type": "WayCubeCheker1_lvl20", "movableCube": "Block"}]})",
     "2, 0, 1", -1},
    {"a hiding trap loses the run: the way round it", R"("0 0 0", "0 0 0")", "{}",
     R"({"name": "Trap", "position": [1, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "CubeHidingTrap"}]})",
     "2, 0, 0", 4},
    {"the lift steps 0.3 a press; a hop off it while it moves must work from both heights", R"("0 . 0.9")",
     "{}",
     R"({"name": "Lift", "children": [{"name": "Step", "prefab": "Tile", "position": [1, -1, 0], "scale": [1, 2, 1],
         "components": [{"type": "buttonlvl22", "platform": "Lift/Step", "up": false, "yUp": -0.15, "yDown": -0.95}]}]})",
     "2, 0.9, 0", 4},
};

// The controllers are written once and shared by the rows. "Show" keeps the tiles active while
// sinking and drops them at 0.5 s, "Slide" opens its bridge only for an entry along x, and "Open"
// has a single state that takes effect when its disabled animator is switched on.
TEST_F(LevelSolverTest, PartsThatDriveObjectsChangeTheFewestHops) {
    Write("assets/anim/test.json", R"({"assets": [
      {"type": "AnimatorController", "name": "Show", "parameters": [{"name": "bool", "type": "Bool", "default": false}],
       "states": [{"name": "Hidden", "clip": {"length": 0.1, "curves": [{"path": "Tiles", "property": "active", "keys": [{"t": 0, "v": false}]}]}},
                  {"name": "Shown", "clip": {"length": 0.1, "curves": [{"path": "Tiles", "property": "active", "keys": [{"t": 0, "v": true}]}]}},
                  {"name": "Sinking", "clip": {"length": 0.5, "curves": [{"path": "Tiles", "property": "active", "keys": [{"t": 0, "v": true}, {"t": 0.5, "v": false}]}]}}],
       "transitions": [{"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "bool", "mode": "If"}]},
                       {"from": "Shown", "to": "Sinking", "conditions": [{"parameter": "bool", "mode": "IfNot"}]},
                       {"from": "Sinking", "to": "Shown", "conditions": [{"parameter": "bool", "mode": "If"}]},
                       {"from": "Sinking", "to": "Hidden", "exitTime": 1}]},
      {"type": "AnimatorController", "name": "Slide", "parameters": [{"name": "XSideEnter", "type": "Bool"}, {"name": "ZSideEnter", "type": "Bool"}],
       "states": [{"name": "Closed", "clip": {"length": 0.1, "curves": [{"path": "BridgeX", "property": "active", "keys": [{"t": 0, "v": false}]}]}},
                  {"name": "OpenX", "clip": {"length": 0.1, "curves": [{"path": "BridgeX", "property": "active", "keys": [{"t": 0, "v": true}]}]}},
                  {"name": "OpenZ", "clip": {"length": 0.1, "curves": [{"path": "BridgeX", "property": "active", "keys": [{"t": 0, "v": false}]}]}}],
       "transitions": [{"from": "Any", "to": "OpenX", "conditions": [{"parameter": "XSideEnter", "mode": "If"}]},
                       {"from": "Any", "to": "OpenZ", "conditions": [{"parameter": "ZSideEnter", "mode": "If"}]}]},
      {"type": "AnimatorController", "name": "Open",
       "states": [{"name": "Open", "clip": {"length": 0.1, "curves": [{"path": "Tiles", "property": "active", "keys": [{"t": 0, "v": true}]}]}}]}]})");
    for (const PartCase& c : kPartCases) {
        SCOPED_TRACE(c.what);
        Write("scenes/s.json",
              std::string(R"({"objects": [{"generate": "Board", "thickness": 2, "rows": [)") + c.rows +
                  R"(], "cells": )" + c.cells + R"(}, {"prefab": "Player", "position": [0, 0.1, 0]},
                                   {"prefab": "Finish", "position": [)" +
                  c.finish + "]}, " + c.objects + "]}");
        const Board board = Read();
        const auto best = Solve(board);
        // No solution is turned into −1, so a row that must be unwinnable is compared in the same
        // way as the others.
        EXPECT_EQ(best ? best->hops : -1, c.fewest);
        if (best) {
            // A row without a solution has no swipes to replay.
            EXPECT_TRUE(Play(board, best->swipes).won);
        }
    }
    // A second press of the toggle plate two hops after the first falls inside its lock at a quick pace and
    // outside it at a slow one: the model leaves no run to it.
    const PartCase& toggle = kPartCases[2];
    // The scene is built again for the toggle row alone, because the loop left the last row's
    // board in the file.
    Write("scenes/s.json", std::string(R"({"objects": [{"generate": "Board", "thickness": 2, "rows": [)") +
                               toggle.rows + R"(], "cells": )" + toggle.cells +
                               R"(}, {"prefab": "Player", "position": [0, 0.1, 0]},
                               {"prefab": "Finish", "position": [3, 0, 0]}, )" +
                               toggle.objects + "]}");
    // The cube goes from x = 0 to the plate at 1, back to 0, and onto the plate again. The message
    // counts swipes from 1, so swipe 3 is that second press.
    const Replay twice = Play(Read(), {Swipe::LeftBack, Swipe::RightForward, Swipe::LeftBack});
    EXPECT_EQ(twice.problem, "swipe 3 ends the run without the win");
}

}  // namespace

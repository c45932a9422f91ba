#pragma once
// Explores the hop graph of a board: every state of the cube, the diamonds left, the blocks and the pipe
// pieces, and what the board's parts hold (objects on or off, animator states and parameters, plates'
// pressers and locks, green path cubes, freed portals, the lift's height), reached by swipes. A landing hop
// costs one move; a push (a bump that moves a block or a piece) costs none, as the move counter counts
// landing hops only. A run whose outcome would depend on the player's pace (a toggle plate pressed again
// inside its lock, a hop off a lift still moving) is left out: every steady pace must win the same way.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/level_solver/level_board.h"

namespace marbo::solver {

/// A swipe direction: RightForward (−x), LeftForward (−z), RightBack (+z), LeftBack (+x).
enum class Swipe { RightForward, LeftForward, RightBack, LeftBack };

struct Solution {
    int hops = 0;
    std::vector<Swipe> swipes;  // hops and pushes in order
};

/// The fewest landing hops that take every diamond and end on the finish, or none.
std::optional<Solution> Solve(const Board& board);

struct Replay {
    bool won = false;
    int hops = 0;
    std::string problem;  // why it did not win
};

/// Plays swipes on the board by the model's rules.
Replay Play(const Board& board, const std::vector<Swipe>& swipes);

/// The swipes of a solution script ("<frame> swipe <Direction>" lines), or an error.
std::optional<std::vector<Swipe>> ReadSolutionSwipes(const std::filesystem::path& file, std::string& error);

const char* SwipeName(Swipe s);

/// For every level of the catalogue whose board the model covers: its optimum, the limit and the
/// solution's hops; a problem where the limit lies below the optimum, the solution does not win in the
/// model, is longer than the limit, or is not optimal.
struct LevelCheck {
    std::string scene;
    std::string skipped;  // why the model does not cover it ("" when checked)
    int optimum = -1;
    int limit = -1;
    int solutionHops = -1;
    std::vector<std::string> problems;
};
std::vector<LevelCheck> CheckCatalogue(const std::filesystem::path& contentDir);

}  // namespace marbo::solver

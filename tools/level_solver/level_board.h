#pragma once
// The hop model of a level board, read straight from its scene file: tiles with their heights, the
// cube's start, the diamonds, the finish, pushable blocks, pipe pieces with their source and end, and
// tiles that exist only while a pipe end is powered or a plate is pressed (a bridge raised by a general
// plate: an object with the "BridgeRise" animator whose "Tiles" child holds the tiles it shows).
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

/// What switches a group of tiles on.
struct Gate {
    enum class Kind { EndPowered, PlateHeld, PlateLatched } kind = Kind::EndPowered;
    std::vector<Cell> plates;  // the plates that hold it (plate gates): any one pressed will do
};

struct Tile {
    float top = 0;
    float thickness = 2;
    /// The cube can land here (the tile has `Platforms`).
    bool landable = true;
    /// Tagged "ZaminCheckEmpty": one pipe piece at a time.
    bool pipeBed = false;
    /// Exists only while this gate is on (index into Board::gates), or always (−1).
    int gate = -1;
    float centre() const { return top - thickness * 0.5f; }
};

struct Board {
    std::string scene;
    std::map<Cell, Tile> tiles;
    Cell start{0, 0};
    Cell finish{0, 0};
    std::vector<Cell> diamonds;
    std::vector<Cell> blocks;
    bool blocksCanJump = false;
    std::vector<Cell> pipes;
    std::optional<Cell> source;
    std::optional<Cell> end;
    std::vector<Gate> gates;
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
